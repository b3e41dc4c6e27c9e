#include "web/addressWords.h"

#include <cstddef>
#include <vector>

#include "app/options.h"
#include "names/closestNames.h"
#include "platform/console/messages.h"

namespace {
constexpr std::string_view optionPrefix = "--";

bool isNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Each "--name" of an option in text written as "name".
std::string withoutPrefixes(std::string_view text, const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, optionPrefix.size()) == optionPrefix) {
            std::size_t end = i + optionPrefix.size();
            while (end < text.size() && isNameCharacter(text[end])) ++end;
            const std::string_view name = text.substr(i + optionPrefix.size(), end - i - optionPrefix.size());
            bool known = false;
            for (const std::string& n : names) known = known || n == name;
            if (known) {
                out.append(name);
                i = end;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}
}  // namespace

std::string unknownAddressOption(std::string_view argument) {
    if (argument.substr(0, optionPrefix.size()) == optionPrefix) argument.remove_prefix(optionPrefix.size());
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name.empty()) return "the address has a value without an option's name: '" + escapeControls(argument) + "'";
    const std::vector<std::string> names = optionNames();
    std::vector<std::string> starting;
    for (const std::string& known : names) {
        if (known == name) return "";
        if (known.compare(0, name.size(), name) == 0) starting.push_back(known);
    }
    if (starting.size() == 1) return "";
    if (starting.size() > 1)
        return "the address's option '" + escapeControls(name) + "' is ambiguous; did you mean " +
               joinedAlternatives(starting) + "?";
    // A single letter is too short to be near anything.
    const std::vector<std::string> near = name.size() > 1 ? closestNames(name, names) : std::vector<std::string>{};
    std::string message = "the address has an unknown option '" + escapeControls(name) + "'";
    if (!near.empty()) message += "; did you mean " + joinedAlternatives(near) + "?";
    return message;
}

std::string inAddressWords(std::string_view message) {
    // The command line's messages quote the value they could not use once, in
    // double quotes; only the words around it are the program's own.
    const std::vector<std::string> names = optionNames();
    const std::size_t open = message.find('"');
    if (open == std::string_view::npos) return withoutPrefixes(message, names);
    const std::size_t close = message.rfind('"');
    return withoutPrefixes(message.substr(0, open), names) + std::string(message.substr(open, close - open)) +
           withoutPrefixes(message.substr(close), names);
}
