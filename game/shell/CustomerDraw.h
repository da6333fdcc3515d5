// The draws that decide who comes next and when, shared by the level simulation, the customer
// table's manager and the player model: a level's pool of customer types with equal weights,
// the pick of the next one (a forced type, else the special customer by chance, else by weight,
// skipping the type who left last), and the interval to the next arrival. Records are any type
// with the fields id and gailv; draws come from the callable given (the process-wide random
// source in play), in a fixed order.
#pragma once

#include <vector>

#include "engine/base/Log.h"
#include "game/shell/UserRules.h"

namespace customerdraw {

// One record per type id, in order, each weighing 100 / (number of ids).
template <class T, class Make>
std::vector<T> weighedPool(const std::vector<int>& ids, Make recordFor) {
    std::vector<T> pool;
    pool.reserve(ids.size());
    for (const int id : ids) {
        T record = recordFor(id);
        record.gailv = 100 / static_cast<int>(ids.size());
        pool.push_back(std::move(record));
    }
    return pool;
}

// A weighted pick skipping the excluded id (one draw); null for an empty pool. When nothing is
// left to weigh (only the excluded type, or weights of 0) it is the first record, without a draw.
template <class T, class Draw>
const T* pickByWeight(const std::vector<T>& pool, int excludedId, Draw draw) {
    if (pool.empty()) {
        engine::Log::warn("customers: no customer type to pick from");
        return nullptr;
    }
    long total = 0;
    for (const T& record : pool)
        if (record.id != excludedId) total += record.gailv;
    if (total <= 0) return &pool.front();
    const long d = draw() % total;
    long sum = 0;
    for (const T& record : pool) {
        if (record.id == excludedId) continue;
        sum += record.gailv;
        if (d < sum) return &record;
    }
    return &pool.front();
}

// The next customer: the forced id when the pool holds it (no draw); else one draw decides the
// special customer by its chance in per cent; else the weighted pick. Null only for an empty
// pool when the special customer did not come.
template <class T, class Draw>
const T* pickCustomer(const std::vector<T>& pool, const T& special, int chance, int excludedId,
                      int forcedId, Draw draw) {
    if (forcedId != 0)
        for (const T& record : pool)
            if (record.id == forcedId) return &record;
    if (draw() % 100 < chance) return &special;
    return pickByWeight(pool, excludedId, draw);
}

// The next arrival interval from a level's arrival bounds: between the first two in steps of
// 0.1 s (one draw); the only bound, or 0 without bounds (no draw).
template <class Draw>
float arrivalInterval(const std::vector<float>& bounds, Draw draw) {
    if (bounds.size() < 2) return bounds.empty() ? 0.0f : bounds[0];
    return userrules::chuXianShiJian(bounds[0], bounds[1], draw());
}

}  // namespace customerdraw
