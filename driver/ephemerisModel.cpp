#include "driver/EphemerisModel.h"

#include "driver/computeBodies.h"

namespace {
class Model1980 final : public EphemerisModel {
public:
    void catalogueLoaded(const BodyTable&) override {}
    void computeBodies(ChartState& state) override { ::computeBodies(state); }
};
}  // namespace

EphemerisModel& model1980() {
    static Model1980 model;
    return model;
}
