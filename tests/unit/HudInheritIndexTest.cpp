#include "hud/Hud.h"
#include "support/ElementBuilder.h"

#include <gtest/gtest.h>
#include <random>

// The document answers inheritance questions from an index it keeps between changes; whatever
// the user does to the list or to what an element states, the answer must be the one a scan
// from the start gives.
namespace
{
IHudItem* ScannedSource(const Hud& hud, const IHudItem* item, uint32_t bit)
{
    if (item->HasOption(HIO_NOINHERIT))
        return nullptr;
    IHudItem* source = nullptr;
    for (const Hud::ItemPtr& other : hud.Items())
    {
        if (other.get() == item)
            break;
        if (other->HasOption(HIO_INHERITER) && (other->GetHas() & bit))
            source = other.get();
    }
    return source;
}

const uint32_t kBits[] = {HIH_RECT, HIH_FONT, HIH_COLOR, HIH_FILL};

uint32_t RandomHas(std::mt19937& random)
{
    uint32_t has = 0;
    for (uint32_t bit : kBits)
        if (random() % 3 == 0)
            has |= bit;
    return has;
}
} // namespace

TEST(HudInheritIndexTest, AnswersAsAScanAfterEveryKindOfChange)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Hud hud;
    HudItem outside{MakeSpec("Outside")};
    std::vector<std::unique_ptr<IHudItem>> removed;
    for (int step = 0; step < 400; ++step)
    {
        const auto count = static_cast<int>(hud.Count());
        IHudItem* some = count ? hud.Items()[random() % hud.Count()].get() : nullptr;
        switch (random() % 8)
        {
        case 0:
        case 1:
        {
            uint32_t options = 0;
            if (random() % 3 == 0)
                options = HIO_INHERITER;
            else if (random() % 5 == 0)
                options = HIO_NOINHERIT;
            auto item = std::make_unique<HudItem>(MakeSpec("E", options));
            item->SetHas(RandomHas(random));
            hud.Insert(std::move(item), random() % (hud.Count() + 1));
            break;
        }
        case 2:
            if (some)
                removed.push_back(hud.Remove(some));
            break;
        case 3:
            if (some)
                hud.MoveBy(some, static_cast<int>(random() % 5) - 2);
            break;
        case 4:
            if (some)
                hud.MoveAfter(some,
                              random() % 4 ? hud.Items()[random() % hud.Count()].get() : nullptr);
            break;
        case 5:
            if (some)
                some->SetHas(RandomHas(random));
            break;
        case 6:
            if (some)
                some->ParseCommand("rect", "1 2 3 4");
            break;
        case 7:
            if (some)
                hud.MoveToFront({some});
            break;
        }
        for (const Hud::ItemPtr& item : hud.Items())
            for (uint32_t bit : kBits)
                ASSERT_EQ(hud.FindInheritSource(item.get(), bit),
                          ScannedSource(hud, item.get(), bit))
                    << "step " << step;
        for (uint32_t bit : kBits)
            ASSERT_EQ(hud.FindInheritSource(&outside, bit), ScannedSource(hud, &outside, bit));
        for (size_t i = 0; i < hud.Count(); ++i)
            ASSERT_EQ(hud.IndexOf(hud.Items()[i].get()), i);
    }
}
