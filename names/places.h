#pragma once
// Places on the Earth by name, from the gazetteer that ships with the program
// (PLACES.DAT, made by tools/make-gazetteer from GeoNames): the cities of at
// least 15 000 people and every capital, each with its region, country,
// position, elevation and time zone. The file is read only when a place is
// looked up: whole, searched by halving it (its lines are in order), and
// not kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"

inline constexpr const char* placesFileName = "PLACES.DAT";

struct Place {
    std::string name;              // "São Paulo", as the gazetteer writes it
    std::string region;            // "Oregon", the first-level division; may be empty
    std::string regionCode;        // "OR", GeoNames' admin1 code; may be empty
    std::string countryCode;       // "US", ISO 3166
    std::string country;           // "United States"; the code where the gazetteer names none
    double latitudeDegrees = 0.0;  // north positive
    double longitudeDegrees = 0.0; // east positive
    double elevationMetres = 0.0;
    int64_t population = 0;
    std::string zone;              // IANA time zone: "America/Los_Angeles"
    bool capital = false;          // the capital of its country
};

// "Portland, Oregon, United States": the name with its region (unless it has
// the name's key) and its country, which tell it from its namesakes.
std::string placeLabel(const Place& place);

enum class PlaceOutcome { found, unknown, unreadable };

struct PlaceAnswer {
    PlaceOutcome outcome = PlaceOutcome::unknown;
    Place place;                           // found: the most populous place that fits
    std::vector<Place> namesakes;          // found: the others that fit, most populous first, one of each label
    std::vector<std::string> suggestions;  // unknown: at most three names or labels to try instead
    std::string reason;                    // unreadable: why, the file's name first
};

// The place a query names. The query is a name, then optionally, after
// commas, its region and its country, each by name or code, in either order:
// "Paris", "paris, fr", "Portland, Oregon", "Portland, OR, USA". Case,
// accents, blanks and punctuation do not matter. A place's own name (or its
// name in ASCII) is taken before another name of a bigger place ("Cologne"
// for Köln, "New York"), and of several that fit, the most populous. An
// unknown query gets as suggestions the labels of its namesakes when only the
// region or country did not fit, else the names closest to it. A query of
// more than a few hundred characters or a few commas is unknown.
PlaceAnswer findPlace(DataFile& file, const char* name, std::string_view query);

// The first line of a gazetteer's text that is out of the order findPlace
// needs (by kind, then by key), or empty when they are all in order: for
// checking the gazetteer that ships.
std::string firstLineOutOfOrder(std::string_view text);

// "Portland, Maine, United States; Portland, Texas, United States and 2 more":
// the labels of the first most namesakes, for a one-line note.
std::string namesakesText(const std::vector<Place>& namesakes, std::size_t most = 3);
