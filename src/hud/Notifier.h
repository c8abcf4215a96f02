#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Keeps an observer connected to a notifier while it lives; destroying it (or Disconnect)
// disconnects, so a window that holds its connections as members can never be called after
// it is gone. Outliving the notifier is harmless.
class Connection
{
public:
    Connection() = default;
    explicit Connection(std::function<void()> undo) : disconnect(std::move(undo)) {}
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept : disconnect(std::move(other.disconnect))
    {
        other.disconnect = nullptr;
    }
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other)
        {
            Disconnect();
            disconnect = std::move(other.disconnect);
            other.disconnect = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect()
    {
        if (disconnect)
            std::exchange(disconnect, nullptr)();
    }
    bool IsConnected() const { return static_cast<bool>(disconnect); }

private:
    std::function<void()> disconnect;
};

// One kind of notification with its arguments. Observers are called in the order they
// connected. While a notification runs, an observer that connects is not called for it and
// one that disconnects is skipped, so an observer may close a window or open another.
template <typename... Args> class Notifier
{
public:
    Notifier() : state(std::make_shared<State>()) {}
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    [[nodiscard]] Connection Connect(std::function<void(Args...)> observer)
    {
        auto slot = std::make_shared<Slot>(Slot{std::move(observer), true});
        state->slots.push_back(slot);
        std::weak_ptr<State> weakState = state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection(
            [weakState, weakSlot]
            {
                const auto alive = weakState.lock();
                const auto dropped = weakSlot.lock();
                if (alive && dropped)
                    alive->Drop(*dropped);
            });
    }

    void operator()(Args... args) const
    {
        // Holding the state and the slot keeps both alive when an observer disconnects itself
        // or destroys the notifier's owner.
        const std::shared_ptr<State> keep = state;
        ++keep->depth;
        const size_t count = keep->slots.size();
        for (size_t i = 0; i < count; ++i)
            if (const std::shared_ptr<Slot> slot = keep->slots[i]; slot->alive)
                slot->observer(args...);
        if (--keep->depth == 0)
            keep->Sweep();
    }

    bool HasObservers() const
    {
        for (const auto& slot : state->slots)
            if (slot->alive)
                return true;
        return false;
    }

private:
    struct Slot
    {
        std::function<void(Args...)> observer;
        bool alive;
    };

    struct State
    {
        std::vector<std::shared_ptr<Slot>> slots;
        int depth = 0;

        // While a notification runs, a slot is only marked: the loop still counts on the
        // positions. It is taken out afterwards.
        void Drop(Slot& slot)
        {
            slot.alive = false;
            if (depth == 0)
                Sweep();
        }
        void Sweep()
        {
            slots.erase(std::remove_if(slots.begin(), slots.end(),
                                       [](const auto& slot) { return !slot->alive; }),
                        slots.end());
        }
    };

    std::shared_ptr<State> state;
};
