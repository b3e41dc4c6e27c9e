#include "platform/modules/chafa/terminalFacts.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <sys/ioctl.h>

#include <cstdlib>

namespace picture {
namespace {
constexpr int outputFd = 1;
}  // namespace

bool environmentIsUtf8() {
    if (locale_t named = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        const bool utf8 = strcasecmp(nl_langinfo_l(CODESET, named), "UTF-8") == 0;
        freelocale(named);
        return utf8;
    }
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') continue;
        return strcasestr(value, "UTF-8") != nullptr || strcasestr(value, "utf8") != nullptr;
    }
    return false;
}

TerminalSize terminalSize() {
    TerminalSize size;
    winsize window{};
    if (ioctl(outputFd, TIOCGWINSZ, &window) == 0) {
        size.columns = window.ws_col;
        size.rows = window.ws_row;
        size.pixelWidth = window.ws_xpixel;
        size.pixelHeight = window.ws_ypixel;
    }
    return size;
}

PictureMode bestMode(const ChafaTermInfo* info) {
    PictureMode mode;
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
        mode.pixels = CHAFA_PIXEL_MODE_KITTY;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
        mode.pixels = CHAFA_PIXEL_MODE_ITERM2;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
        mode.pixels = CHAFA_PIXEL_MODE_SIXELS;
    }
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
        mode.colours = CHAFA_CANVAS_MODE_TRUECOLOR;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
        mode.colours = CHAFA_CANVAS_MODE_INDEXED_256;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) {
        mode.colours = CHAFA_CANVAS_MODE_INDEXED_16;
    } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_8)) {
        mode.colours = CHAFA_CANVAS_MODE_INDEXED_8;
    }
    return mode;
}

}  // namespace picture
