#include "platform/modules/chafa/sixelQuery.h"

#include <cstdlib>
#include <string_view>

#include "platform/modules/chafa/deviceAttributes.h"

namespace picture {

bool askedForSixels(TerminalOwner& terminal, ChafaTermInfo* info) {
    if (!worthAskingAttributes(std::getenv("TERM"))) return false;
    char reply[128];
    const std::size_t length =
        terminal.askTerminal(deviceAttributesQuery, sizeof deviceAttributesQuery - 1, deviceAttributesStart,
                             deviceAttributesEnd, reply, sizeof reply, deviceAttributesTimeoutMs);
    if (!attributesListSixels(std::string_view(reply, length))) return false;
    char sixelTerminal[] = "TERM=mlterm";
    char* environment[] = {sixelTerminal, nullptr};
    ChafaTermInfo* sixels = chafa_term_db_detect(chafa_term_db_get_default(), environment);
    if (sixels == nullptr) return false;
    bool complete = true;
    for (const ChafaTermSeq seq : {CHAFA_TERM_SEQ_BEGIN_SIXELS, CHAFA_TERM_SEQ_END_SIXELS,
                                   CHAFA_TERM_SEQ_ENABLE_SIXEL_SCROLLING, CHAFA_TERM_SEQ_DISABLE_SIXEL_SCROLLING}) {
        const gchar* text = chafa_term_info_get_seq(sixels, seq);
        if (text == nullptr) {
            complete = complete && seq != CHAFA_TERM_SEQ_BEGIN_SIXELS && seq != CHAFA_TERM_SEQ_END_SIXELS;
            continue;
        }
        complete = chafa_term_info_set_seq(info, seq, text, nullptr) != 0 && complete;
    }
    chafa_term_info_unref(sixels);
    return complete && chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
}

}  // namespace picture
