// The real clock of the machine and its local time zone, for the runner.
#pragma once

#include "engine/services/Clock.h"

namespace engine {

class SystemClock final : public Clock {
public:
    double now() const override;
    LocalTime toLocal(std::int64_t t) const override;
};

}  // namespace engine
