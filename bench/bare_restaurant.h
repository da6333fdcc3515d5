// The floor under the level simulation's frame: the same restaurant as one bare loop over plain
// arrays. Customers arrive at the level's intervals with the same patience, the player cooks the
// next order, one pot at a time for the same cooking time, pots enter the belt one spacing apart,
// ride it at its speed, stop at the seat that ordered them and wrap at its end, customers eat and
// pay, and each coin flies to the counter. Nothing is drawn, nothing is looked up by name.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/level/Belt.h"
#include "game/level/Kitchen.h"
#include "game/level/LevelSetup.h"
#include "game/level/LevelState.h"

namespace bench {

class BareRestaurant {
public:
    // The restaurant of setup whose customers order among dishes (each at the price given).
    BareRestaurant(const level::LevelSetup& setup, std::vector<std::pair<int, int>> dishes)
        : m_setup(setup),
          m_dishes(std::move(dishes)),
          m_cookMicros(level::Kitchen::cookingMicrosFor(setup.player.ch(3), setup.player.pz(3))),
          m_beltSpeed(level::Belt::speedFor(setup.player.ch(2), setup.player.pz(2))),
          m_spacing(setup.geometry.screenWidth / 13.0f),
          m_random(std::uint64_t(setup.seed) + 1) {
        m_interval = nextInterval();
    }

    // One frame of dt seconds.
    void frame(float dt) {
        m_now += dt;
        arrive(dt);
        for (int s = 0; s < level::kSeats; ++s) seat(s, dt);
        cook(dt);
        belt(dt);
        coins();
    }

    int served() const { return m_served; }
    int coinsCredited() const { return m_coins; }
    int seatsTaken() const {
        return int(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.state != Free; }));
    }

private:
    enum State { Free, Waiting, Eating };
    struct Seat {
        State state = Free;
        int dish = 0;
        int price = 0;
        bool potComing = false;  // a pot for this seat cooks or rides the belt
        float waited = 0.0f;
        float patience = 0.0f;
        double eatenAt = 0.0;
    };
    struct Pot {
        int dish = 0;
        int seat = 0;
        float x = 0.0f;
    };
    struct Coin {
        int amount = 0;
        double landsAt = 0.0;
    };

    std::uint32_t draw() {
        m_random = m_random * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(m_random >> 33);
    }

    // The level's interval: lo up to hi in steps of 0.1 s.
    float nextInterval() {
        const auto& bounds = m_setup.level.gukesuduList;
        const float lo = bounds.empty() ? 1.0f : bounds[0];
        const float hi = bounds.size() < 2 ? lo : bounds[1];
        const int k = int(hi * 10.0f - lo * 10.0f);
        return k == 0 ? lo : lo + float(draw() % unsigned(std::abs(k))) / 10.0f;
    }

    void arrive(float dt) {
        m_spawnTimer += dt;
        if (m_spawnTimer < m_interval) return;
        m_spawnTimer = 0.0f;
        m_interval = nextInterval();
        std::array<int, level::kSeats> free{};
        int n = 0;
        for (int s = 0; s < level::kSeats; ++s) {
            if (m_seats[s].state == Free) free[n++] = s;
        }
        if (n == 0) return;
        const int s = free[draw() % unsigned(n)];
        Seat& seat = m_seats[s];
        const auto [dish, price] = m_dishes[draw() % m_dishes.size()];
        seat = Seat{};
        seat.state = Waiting;
        seat.dish = dish;
        seat.price = price;
        const float level = float(m_setup.level.guanka_id);
        const auto& p = m_setup.player;
        const int r = 2 + int(draw() % 4);
        seat.patience = (std::max(36.0f - 0.4f * level, 1.0f) + float(r)) * (1.0f + 0.125f * float(p.ch(s + 9))) +
                        float(p.pz(s + 9));
    }

    void seat(int s, float dt) {
        Seat& seat = m_seats[s];
        if (seat.state == Waiting) {
            seat.waited += dt;
            if (seat.waited >= seat.patience) seat.state = Free;
        } else if (seat.state == Eating && m_now - seat.eatenAt >= m_setup.timeline.eat) {
            m_flying.push_back({seat.price, m_now + m_setup.timeline.coinFlight + m_setup.timeline.coinLand});
            ++m_served;
            seat.state = Free;
        }
    }

    // The player starts the next order as soon as the last pot is out; one pot cooks at a time.
    void cook(float dt) {
        if (m_cookingSeat < 0) {
            for (int s : level::kBeltOrder) {
                Seat& seat = m_seats[s];
                if (seat.state != Waiting || seat.potComing) continue;
                seat.potComing = true;
                m_cookingSeat = s;
                m_cooked = 0;
                break;
            }
            return;
        }
        m_cooked = int(float(m_cooked) + dt * 1000000.0f);
        if (m_cooked < m_cookMicros) return;
        m_entering.push_back({m_seats[m_cookingSeat].dish, m_cookingSeat, m_spacing * 14.0f});
        m_cookingSeat = -1;
    }

    void belt(float dt) {
        const float d = dt * m_beltSpeed;
        m_entryDistance += d;
        if (m_entryDistance >= m_spacing) {
            m_entryDistance = 0.0f;
            if (!m_entering.empty()) {
                m_onBelt.push_back(m_entering.front());
                m_entering.erase(m_entering.begin());
            }
        }
        for (std::size_t i = 0; i < m_onBelt.size();) {
            Pot& pot = m_onBelt[i];
            pot.x -= d;
            Seat& seat = m_seats[pot.seat];
            const float at = m_setup.geometry.deliveryX[pot.seat];
            if (seat.state == Waiting && seat.dish == pot.dish && at - 20.0f < pot.x && pot.x < at + 20.0f) {
                seat.state = Eating;
                seat.eatenAt = m_now;
                m_onBelt.erase(m_onBelt.begin() + std::ptrdiff_t(i));
                continue;
            }
            if (pot.x < -m_spacing) {
                pot.x = m_spacing * 14.0f;
                m_entering.push_back(pot);
                m_onBelt.erase(m_onBelt.begin() + std::ptrdiff_t(i));
                continue;
            }
            ++i;
        }
    }

    void coins() {
        std::erase_if(m_flying, [this](const Coin& c) {
            if (m_now < c.landsAt) return false;
            m_coins += c.amount;
            return true;
        });
    }

    const level::LevelSetup m_setup;
    const std::vector<std::pair<int, int>> m_dishes;
    const int m_cookMicros;
    const float m_beltSpeed;
    const float m_spacing;
    std::uint64_t m_random;
    double m_now = 0.0;
    float m_spawnTimer = 0.0f;
    float m_interval = 0.0f;
    std::array<Seat, level::kSeats> m_seats{};
    int m_cookingSeat = -1;
    int m_cooked = 0;
    std::vector<Pot> m_entering;
    std::vector<Pot> m_onBelt;
    float m_entryDistance = 0.0f;
    std::vector<Coin> m_flying;
    int m_served = 0;
    int m_coins = 0;
};

}  // namespace bench
