#pragma once
// The callback through which the searches for rising, setting and twilight ask
// an ephemeris model where a body stands: any callable taking an instant (days
// since 1980 January 0.0, UT) and giving its geocentric SkyPosition. Only a
// reference to the callable is kept, so it must outlive the call it is
// passed to; nothing is allocated.

#include <type_traits>

#include "observer/Observer.h"

template <class Result>
class CallbackAt {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CallbackAt>>>
    CallbackAt(const F& f)  // NOLINT: converts implicitly, as a function parameter
        : callable_(&f), call_([](const void* callable, double dayCount) {
              return (*static_cast<const F*>(callable))(dayCount);
          }) {}

    Result operator()(double dayCount) const { return call_(callable_, dayCount); }

private:
    const void* callable_;
    Result (*call_)(const void*, double);
};

// Where a body stands at an instant.
using PositionAt = CallbackAt<SkyPosition>;
// A number that changes with the instant, for the searches' own use.
using ValueAt = CallbackAt<double>;
