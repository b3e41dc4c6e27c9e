#include "platform/console/keySequence.h"

#include "display/MapMove.h"

namespace {
struct FinalKey {
    char final;
    int key;
};
// The final byte of a cursor key's sequence.
constexpr FinalKey arrowFinals[] = {
    {'A', keyArrowUp}, {'B', keyArrowDown}, {'C', keyArrowRight}, {'D', keyArrowLeft}};
// The keypad in application mode: SS3 and these bytes.
constexpr FinalKey keypadFinals[] = {{'k', '+'}, {'m', '-'}, {'X', '='}};

int arrowOf(char final) {
    for (const FinalKey& arrow : arrowFinals) {
        if (arrow.final == final) return arrow.key;
    }
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int keyOfSequence(std::string_view sequence) {
    if (sequence.size() < 2) return 0;
    const char final = sequence.back();
    if (sequence[0] == 'O' && sequence.size() == 2) {
        for (const FinalKey& key : keypadFinals) {
            if (key.final == final) return key.key;
        }
        return arrowOf(final);
    }
    if (sequence[0] != '[') return 0;
    // CSI A, or CSI 1 ; modifier A with Shift, Ctrl or Alt.
    const std::string_view parameters = sequence.substr(1, sequence.size() - 2);
    if (!parameters.empty()) {
        if (parameters.size() < 3 || parameters.substr(0, 2) != "1;") return 0;
        for (const char c : parameters.substr(2)) {
            if (!isDigit(c)) return 0;
        }
    }
    return arrowOf(final);
}
