#pragma once
// The labels a picture of symbols was last drawn with, kept as copies (the
// map's own are only borrowed until the next call), so that the same labels
// given again for a map drawn again unchanged ask for no new picture.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "display/Presenter.h"

namespace picture {

class DrawnLabels {
public:
    // labels (count of them; none for null) are those drawn now. Without the
    // memory for the copies, none is kept and the next labels count as new.
    void keep(const TextLabel* labels, std::size_t count) noexcept {
        kept_ = false;
        try {
            labels_.clear();
            for (std::size_t i = 0; labels != nullptr && i < count; ++i) labels_.push_back({labels[i].text, labels[i]});
            kept_ = true;
        } catch (const std::bad_alloc&) {
            labels_.clear();
        }
    }
    // True when labels are the ones kept, text, place and colour.
    bool same(const TextLabel* labels, std::size_t count) const {
        if (!kept_ || labels_.size() != (labels != nullptr ? count : 0)) return false;
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            const TextLabel& a = labels_[i].label;
            const TextLabel& b = labels[i];
            if (labels_[i].text != b.text || a.x != b.x || a.y != b.y || a.left != b.left || a.top != b.top ||
                a.right != b.right || a.bottom != b.bottom || a.colour != b.colour)
                return false;
        }
        return true;
    }

private:
    struct Kept {
        std::string text;
        TextLabel label;  // its text pointer not used: the map's may be gone
    };
    std::vector<Kept> labels_;
    bool kept_ = false;
};

}  // namespace picture
