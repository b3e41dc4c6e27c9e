/*
 * Folds base-64 digits into one number, giving up at the first bad one.
 */
#include "names/base64Digits.h"

int32_t base64Value(std::string_view digits) {
    if (digits.empty() || digits.size() > mostBase64Digits) return -1;
    int32_t value = 0;
    for (const char c : digits) {
        const int32_t digit = base64Digit(c);
        if (digit < 0) return -1;
        // "BA" gives 1, then 1 * 64 + 0 = 64.
        value = value * 64 + digit;
    }
    return value;
}
