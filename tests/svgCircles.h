#pragma once
// The circles of a chart's stars as NOCTA writes them, in its group
// <g id="stars">: <circle cx=".." cy=".." r=".." fill="#RRGGBB" .../>, one a
// line. The legend's discs are in a group of their own.

#include <cstdlib>
#include <string>
#include <vector>

struct SvgCircle {
    double cx = 0, cy = 0, r = 0;
    std::string fill;
};

inline std::vector<SvgCircle> svgCircles(const std::string& svg) {
    std::vector<SvgCircle> circles;
    // The value of attribute name in the element that starts at from.
    auto value = [&svg](std::size_t from, const char* name) {
        const std::size_t end = svg.find("/>", from);
        const std::size_t at = svg.find(std::string(" ") + name + "=\"", from);
        if (at == std::string::npos || at > end) return std::string();
        const std::size_t start = at + std::string(name).size() + 3;
        return svg.substr(start, svg.find('"', start) - start);
    };
    const std::size_t group = svg.find("<g id=\"stars\">");
    if (group == std::string::npos) return circles;
    const std::size_t end = svg.find("</g>", group);
    for (std::size_t at = svg.find("<circle ", group); at != std::string::npos && at < end;
         at = svg.find("<circle ", at + 1)) {
        SvgCircle c;
        c.cx = std::strtod(value(at, "cx").c_str(), nullptr);
        c.cy = std::strtod(value(at, "cy").c_str(), nullptr);
        c.r = std::strtod(value(at, "r").c_str(), nullptr);
        c.fill = value(at, "fill");
        circles.push_back(c);
    }
    return circles;
}

// The part of a chart within its group <g id="name">, up to that group's end
// (the chart's groups hold no groups); empty when it has none.
inline std::string svgGroup(const std::string& svg, const std::string& name) {
    const std::size_t group = svg.find("<g id=\"" + name + "\"");
    if (group == std::string::npos) return "";
    const std::size_t end = svg.find("</g>", group);
    return svg.substr(group, end == std::string::npos ? std::string::npos : end - group);
}
