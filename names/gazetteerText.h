#pragma once
// The gazetteer's file: its kinds of line and their tab-separated fields, the
// file read whole, and its lines, ordered by kind and key, found by halving.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/DataFile.h"

namespace gazetteer {

// The kinds of line, each its letter and a tab, and their tab-separated
// fields. The lines are in the order of their kind, then of their key.
constexpr char commentKind = '*';    // the header, before every other line
constexpr char otherNameKind = 'A';  // A, name, place key, country code, region code
constexpr char countryKind = 'C';    // C, code, English name, other names...
constexpr char ownNameKind = 'N';    // N, name, place key, country code, region code
constexpr char placeKind = 'P';
constexpr char regionKind = 'R';  // R, country code, region code, name
enum PlaceField : std::size_t {
    kindField, asciiField, nameField, countryField, regionField, latitudeField, longitudeField, elevationField,
    populationField, zoneField, featureField, placeFields
};
enum NameField : std::size_t {
    nameKindField, aliasField, placeKeyField, aliasCountryField, aliasRegionField, nameFields
};
constexpr std::size_t regionFields = 4;
constexpr std::size_t mostCountryFields = 16;
constexpr std::size_t countryNamesFrom = 2;

// Up to most fields of a line split at tabs; the count, or most + 1 when
// there are more.
std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t most);
// The field that begins at from, up to the next tab; empty past the end.
std::string_view fieldFrom(std::string_view line, std::size_t from);
// The file's bytes, whole. False with the reason, the file's name first, when
// it cannot be opened or read, or is too large.
bool readWhole(DataFile& file, const char* name, std::unique_ptr<char[]>& bytes, std::size_t& size,
               std::string& reason);
// The key a line is ordered by, after its kind.
std::string lineKey(std::string_view line);
// The order of a line against a kind and key: negative before, 0 at.
int compareLine(std::string_view line, char kind, std::string_view key);

// The gazetteer's text, and its lines found by halving it.
class Gazetteer {
public:
    explicit Gazetteer(std::string_view text) : text_(text) {}

    // The line that begins at start, without its line end (LF or CR LF).
    std::string_view lineAt(std::size_t start) const {
        std::string_view line = text_.substr(start, lineEnd(start) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    // Calls take with each line of that kind and key, in the file's order.
    template <typename Take>
    void forEachWithKey(char kind, std::string_view key, Take take) const {
        for (std::size_t start = firstNotBefore(kind, key); start < text_.size(); start = next(start)) {
            const std::string_view line = lineAt(start);
            if (compareLine(line, kind, key) != 0) return;
            take(line, start);
        }
    }

    // Calls take with every line, in the file's order.
    template <typename Take>
    void forEachLine(Take take) const {
        for (std::size_t start = 0; start < text_.size(); start = next(start)) take(lineAt(start));
    }

private:
    std::string_view text_;

    std::size_t lineEnd(std::size_t start) const {
        const std::size_t end = text_.find('\n', start);
        return end == std::string_view::npos ? text_.size() : end;
    }
    std::size_t next(std::size_t start) const { return std::min(lineEnd(start) + 1, text_.size()); }
    // The start of the line that holds the byte at at; its line end belongs to it.
    std::size_t lineStart(std::size_t at) const {
        if (at == 0) return 0;
        const std::size_t end = text_.rfind('\n', at - 1);
        return end == std::string_view::npos ? 0 : end + 1;
    }

    // The start of the first line not before the kind and key (or the end).
    std::size_t firstNotBefore(char kind, std::string_view key) const {
        std::size_t low = 0, high = text_.size();  // both at the start of a line, or the end
        while (low < high) {
            const std::size_t start = lineStart(low + (high - low) / 2);
            if (compareLine(lineAt(start), kind, key) < 0) low = next(start);
            else high = start;
        }
        return low;
    }
};

}  // namespace gazetteer
