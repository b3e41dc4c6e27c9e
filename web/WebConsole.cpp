#include "web/WebConsole.h"

#include <emscripten.h>

namespace {
// The star's tone is held this long, as in the terminal with sound.
constexpr int starToneHoldMs = 20;
// The page gets the browser back at least this often while a map is drawn, so
// that it is shown as drawn and keys arrive: about one display frame.
constexpr double frameMs = 16.0;
// An answer line is kept up to this many bytes; only its first characters count.
constexpr int answerBufferSize = 256;
// A move from the page: its kind, x, y, amount and a view's eleven values.
constexpr int moveValueCount = 15;
}  // namespace

// ---- the page's side (NoctaPage in page/nocta-page.js) -----------------------

EM_JS(void, pageClear, (), { NoctaPage.console.clear(); });
EM_JS(void, pageColour, (int colour), { NoctaPage.console.colour(colour); });
EM_JS(void, pageCursorTo, (int column, int row), { NoctaPage.console.cursorTo(column, row); });
EM_JS(int, pageCursorRow, (), { return NoctaPage.console.row(); });
EM_JS(void, pageWrite, (const char* text, int length), {
    NoctaPage.console.write(UTF8ArrayToString(HEAPU8.subarray(text, text + length), 0, length));
});
EM_JS(void, pageEndLine, (), { NoctaPage.console.endLine(); });
EM_JS(int, pageKeyWaiting, (), { return NoctaPage.keys.waiting() ? 1 : 0; });
EM_JS(void, pageTone, (int hz), { NoctaPage.sound.tone(hz); });
EM_JS(int, pageAudible, (), { return NoctaPage.sound.audible() ? 1 : 0; });
EM_JS(double, pageNow, (), { return performance.now(); });
// The pointer's move or the view that keyMapMove stands for, as numbers in the
// order of MapMove's fields (its kind first); 0 when there is none.
EM_JS(int, pageTakeMove, (double* values), {
    const move = NoctaPage.keys.takeMove();
    if (move === null) return 0;
    const fields = [move.kind, move.x ?? 0, move.y ?? 0, move.amount ?? 0, ...(move.view ?? [])];
    while (fields.length < 15) fields.push(0);
    HEAPF64.set(fields, values >> 3);
    return 1;
});
EM_JS(void, pagePresent, (int* date, double* seconds), {
    const now = new Date();
    HEAP32[date >> 2] = now.getUTCFullYear();
    HEAP32[(date >> 2) + 1] = now.getUTCMonth() + 1;
    HEAP32[(date >> 2) + 2] = now.getUTCDate();
    HEAPF64[seconds >> 3] = now.getUTCHours() * 3600 + now.getUTCMinutes() * 60 + now.getUTCSeconds() + now.getUTCMilliseconds() / 1000;
});
EM_JS(void, pageToday, (int* date), {
    const now = new Date();
    HEAP32[date >> 2] = now.getFullYear();
    HEAP32[(date >> 2) + 1] = now.getMonth() + 1;
    HEAP32[(date >> 2) + 2] = now.getDate();
});

// The typed line as UTF-8 in buffer (at most size - 1 bytes, no terminator
// needed); returns its length.
EM_ASYNC_JS(int, pageReadAnswer, (char* buffer, int size), {
    const line = await NoctaPage.console.readAnswer();
    const bytes = new TextEncoder().encode(line).subarray(0, size - 1);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});
EM_ASYNC_JS(int, pageReadKey, (), { return await NoctaPage.keys.readKey(); });
// The same, or -2 (noKeyYet) once milliseconds have passed without a key.
EM_ASYNC_JS(int, pageReadKeyWithin, (int milliseconds), { return await NoctaPage.keys.readKey(milliseconds); });
EM_ASYNC_JS(void, pageSleep, (int milliseconds), { await NoctaPage.sleep(milliseconds); });

// ---- the console --------------------------------------------------------------

void WebConsole::clearScreen() { pageClear(); }
void WebConsole::setTextColour(int colour) { pageColour(colour & 15); }
void WebConsole::cursorTo(int column, int row) { pageCursorTo(column < 1 ? 1 : column, row < 1 ? 1 : row); }
int WebConsole::cursorRow() { return pageCursorRow(); }
void WebConsole::writeText(std::string_view text) {
    if (!text.empty()) pageWrite(text.data(), static_cast<int>(text.size()));
}
void WebConsole::writeChar(char c) { pageWrite(&c, 1); }
void WebConsole::endLine() { pageEndLine(); }

bool WebConsole::readAnswer(int maxLength, std::string& answer) {
    char line[answerBufferSize];
    const int length = pageReadAnswer(line, sizeof line);
    answer.assign(line, static_cast<std::size_t>(length < 0 ? 0 : length));
    if (maxLength >= 0 && answer.size() > static_cast<std::size_t>(maxLength)) answer.resize(static_cast<std::size_t>(maxLength));
    lastYield_ = pageNow();
    return true;  // a page's keyboard never ends
}

bool WebConsole::keyWaiting() {
    if (pageKeyWaiting() != 0) return true;
    letPageRun();
    return pageKeyWaiting() != 0;
}

int WebConsole::readKey() {
    if (presenter_ != nullptr) presenter_->pollKey();  // the screen as it is now
    const int key = pageReadKey();
    lastYield_ = pageNow();
    return key;
}

int WebConsole::readKeyWithin(int milliseconds) {
    if (presenter_ != nullptr) presenter_->pollKey();
    const int key = pageReadKeyWithin(milliseconds < 0 ? 0 : milliseconds);
    lastYield_ = pageNow();
    return key;
}

bool WebConsole::keyReady() { return pageKeyWaiting() != 0; }

bool WebConsole::takeMove(MapMove& move) {
    double values[moveValueCount] = {};
    if (pageTakeMove(values) == 0) return false;
    const double kind = values[0];
    if (!(kind >= 0 && kind <= static_cast<double>(MapMove::Kind::view))) return false;
    move.kind = static_cast<MapMove::Kind>(static_cast<int>(kind));
    move.x = values[1];
    move.y = values[2];
    move.amount = values[3];
    move.year = values[4];
    move.month = values[5];
    move.day = values[6];
    move.dayFraction = values[7];
    move.raHours = values[8];
    move.decDegrees = values[9];
    move.widthDegrees = values[10];
    // An entry written before the views from the ground were kept has none.
    const double look = values[11];
    move.look = look >= 0 && look <= 2 ? static_cast<uint8_t>(look) : 0;
    move.azimuthDegrees = values[12];
    move.altitudeDegrees = values[13];
    const double layers = values[14];
    move.layersSwitched = layers >= 0 && layers <= 7 ? static_cast<uint8_t>(layers) : 0;
    return true;
}

void WebConsole::presentInstant(CalendarDate& date, double& seconds) {
    int day[3] = {1980, 1, 1};
    pagePresent(day, &seconds);
    date = {day[0], day[1], day[2]};
}

void WebConsole::toneOn(int hz) { pageTone(hz); }
void WebConsole::toneOff() { pageTone(0); }

// As with --no-sound, pauses are waited only while tones can be heard: before
// the first key press (browsers start sound only after one) and when muted,
// they pass at once.
void WebConsole::pause(int milliseconds) {
    if (milliseconds <= 0 || pageAudible() == 0) return;
    if (presenter_ != nullptr) presenter_->pollKey();
    pageSleep(milliseconds);
    lastYield_ = pageNow();
}

void WebConsole::starToneHeld() {
    if (pageAudible() == 0) return;
    if (presenter_ != nullptr) presenter_->pollKey();
    pageSleep(starToneHoldMs);
    lastYield_ = pageNow();
}

CalendarDate WebConsole::todayDate() {
    int date[3] = {1980, 1, 1};
    pageToday(date);
    return {date[0], date[1], date[2]};
}

void WebConsole::letPageRun() {
    if (pageNow() - lastYield_ < frameMs) return;
    if (presenter_ != nullptr) presenter_->pollKey();
    pageSleep(0);
    lastYield_ = pageNow();
}
