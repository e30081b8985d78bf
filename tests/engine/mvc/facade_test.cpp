/*
 * Checks how a Facade routes notifications to commands and mediators, and what happens when these
 * change in the middle of a delivery. Listeners and writer commands log to one diary, so a single
 * comparison covers who was called and in which order. A listener's reaction runs inside its
 * handler, which lets a test remove or register mediators while a notification is under way. The
 * rules that come out are that the command runs first, that a removal takes effect at once, and
 * that a newcomer waits for the next notification.
 */
#include "engine/mvc/facade.h"
#include "engine/mvc/mediator.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::mvc {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What everyone did, in order: "Hud heard shoot", "Hud removed", ...
using Diary = std::vector<std::string>;

class Listener : public Mediator {
public:
    Listener(std::string name, Diary& diary, std::vector<std::string_view> interests)
        : Mediator(std::move(name), nullptr), diary(diary), interests(std::move(interests)) {}

    std::vector<std::string_view> ListNotificationInterests() const override { return interests; }

    // The second line is written only when there is a reaction. It shows what happened inside the
    // handler, and it uses the listener's own members after the reaction may have removed it.
    void HandleNotification(const Notification& notification) override {
        diary.push_back(name() + " heard " + notification.name);
        if (reaction)
            reaction(notification);
        if (reaction)
            diary.push_back(name() + " finished");
    }

    void OnRegister() override { diary.push_back(name() + " registered"); }
    void OnRemove() override { diary.push_back(name() + " removed"); }

    std::function<void(const Notification&)> reaction;

private:
    Diary& diary;
    // These are views, so the names passed in must outlive the listener; the tests pass literals.
    std::vector<std::string_view> interests;
};

class FacadeTest : public testing::Test {
protected:
    std::shared_ptr<Listener> listener(std::string name,
                                       std::vector<std::string_view> interests = {"shoot"}) {
        return std::make_shared<Listener>(std::move(name), diary, std::move(interests));
    }

    /// Registers it, and forgets what registering wrote.
    std::shared_ptr<Listener> registered(std::string name,
                                         std::vector<std::string_view> interests = {"shoot"}) {
        auto made = listener(std::move(name), std::move(interests));
        facade.RegisterMediator(made);
        // Drops exactly one line, so the name must be new: replacing a mediator also writes that
        // the old one was removed, and that line would stay.
        diary.pop_back();
        return made;
    }

    /// A command that writes its name and what it was sent.
    CommandFactory writer(std::string name) {
        struct Writer : Command {
            Writer(Diary& diary, std::string name) : diary(diary), name(std::move(name)) {}
            void Execute(const Notification& notification) override {
                // A body of another type, or none, gives a null pointer and is written as a dash.
                const int* body = notification.bodyAs<int>();
                diary.push_back(name + " ran " + notification.name + " " +
                                (body ? std::to_string(*body) : "-") + " " + notification.type);
            }
            Diary& diary;
            std::string name;
        };
        // The name is copied into the factory, while the diary is reached through the fixture.
        // Every call makes a new Writer.
        return [this, name] { return std::make_shared<Writer>(diary, name); };
    }

    // Declared before the facade and so destroyed after it, because the listeners held there refer
    // to the diary.
    Diary diary;
    Facade facade;
};

TEST_F(FacadeTest, DeliversToTheCommandThenToInterestedMediatorsInTheirOrder) {
    facade.RegisterCommand("shoot", writer("Shot"));
    registered("Camera");
    registered("Wind", {"gust"});
    // Hud lists "shoot" second and Wind does not list it, so interests are matched by name,
    // whatever their place in the list.
    registered("Hud", {"gust", "shoot"});
    facade.SendNotification("shoot", 3, "fast");
    EXPECT_THAT(diary, ElementsAre("Shot ran shoot 3 fast", "Camera heard shoot", "Hud heard shoot"));
}

TEST_F(FacadeTest, MakesANewCommandForEachNotification) {
    int made = 0;
    struct Idle : Command {
        void Execute(const Notification&) override {}
    };
    facade.RegisterCommand("shoot", [&made] {
        ++made;
        return std::make_shared<Idle>();
    });
    facade.SendNotification("shoot");
    facade.SendNotification("shoot");
    facade.SendNotification("other");
    // Registering makes no command, and neither does a notification of another name.
    EXPECT_EQ(made, 2);
}

TEST_F(FacadeTest, ANotificationThatNobodyTakesIsDropped) {
    registered("Hud");
    facade.SendNotification("quit");
    // Removing a name that is not registered does nothing and writes nothing.
    facade.RemoveMediator("Missing");
    EXPECT_THAT(diary, IsEmpty());
    EXPECT_EQ(facade.FindMediator("Missing"), nullptr);
}

TEST_F(FacadeTest, ANewCommandReplacesTheOldOne) {
    facade.RegisterCommand("shoot", writer("Old"));
    facade.RegisterCommand("shoot", writer("New"));
    facade.SendNotification("shoot");
    // The text ends in a space because the type, which comes last, is empty.
    EXPECT_THAT(diary, ElementsAre("New ran shoot - "));
}

TEST_F(FacadeTest, AMediatorOfTheSameNameReplacesTheOldOneWhichIsRemovedFirst) {
    // Keeping the old listener alive shows that it falls silent because it was replaced, not
    // because it was destroyed.
    const auto old = registered("Hud");
    const auto replacement = listener("Hud", {"shoot", "quit"});
    facade.RegisterMediator(replacement);
    EXPECT_EQ(facade.FindMediator("Hud"), replacement.get());
    facade.SendNotification("shoot");
    EXPECT_THAT(diary, ElementsAre("Hud removed", "Hud registered", "Hud heard shoot"));
}

TEST_F(FacadeTest, ARemovedMediatorIsGoneAndHearsNoMore) {
    const auto hud = registered("Hud");
    facade.RemoveMediator("Hud");
    facade.SendNotification("shoot");
    EXPECT_EQ(facade.FindMediator("Hud"), nullptr);
    EXPECT_THAT(diary, ElementsAre("Hud removed"));
}

TEST_F(FacadeTest, AMediatorRemovedDuringADeliveryHearsNoMoreOfIt) {
    // Quit was registered first and so is served first; Hud is still waiting for this notification
    // when it is removed.
    registered("Quit")->reaction = [this](const Notification&) { facade.RemoveMediator("Hud"); };
    const auto hud = registered("Hud");
    facade.SendNotification("shoot");
    EXPECT_THAT(diary, ElementsAre("Quit heard shoot", "Hud removed", "Quit finished"));
}

TEST_F(FacadeTest, AMediatorThatRemovesItselfLivesUntilItsHandlerReturns) {
    // Only a weak pointer is kept, so the facade is the sole owner. The reaction captures it
    // weakly too, since a shared pointer there would make the listener own itself and live on.
    std::weak_ptr<Listener> hud = registered("Hud");
    hud.lock()->reaction = [this, hud](const Notification&) {
        facade.RemoveMediator("Hud");
        EXPECT_FALSE(hud.expired());
    };
    registered("Score");
    facade.SendNotification("shoot");
    // Once the delivery is over nothing holds the listener any more. Its removal did not cost
    // Score, next in line, the notification.
    EXPECT_TRUE(hud.expired());
    EXPECT_THAT(diary, ElementsAre("Hud heard shoot", "Hud removed", "Hud finished", "Score heard shoot"));
}

TEST_F(FacadeTest, AMediatorRegisteredDuringADeliveryHearsOnlyTheNextOne) {
    std::shared_ptr<Listener> late;
    registered("Hud")->reaction = [&](const Notification&) {
        // The check keeps the second notification from registering Late again. By then Late is in
        // the list, after Hud.
        if (!late)
            facade.RegisterMediator(late = listener("Late"));
    };
    facade.SendNotification("shoot");
    facade.SendNotification("shoot");
    EXPECT_THAT(diary, ElementsAre("Hud heard shoot", "Late registered", "Hud finished", "Hud heard shoot",
                                   "Hud finished", "Late heard shoot"));
}

TEST_F(FacadeTest, AMediatorThatTheCommandRegistersDoesNotHearTheNotification) {
    struct Opener : Command {
        explicit Opener(std::function<void()> open) : open(std::move(open)) {}
        void Execute(const Notification&) override { open(); }
        std::function<void()> open;
    };
    facade.RegisterCommand("shoot", [this] {
        // Registering happens while the command executes, not while the factory makes it. Who
        // hears a notification is settled before its command runs, so Opened is registered but
        // hears nothing.
        return std::make_shared<Opener>([this] { facade.RegisterMediator(listener("Opened")); });
    });
    facade.SendNotification("shoot");
    EXPECT_THAT(diary, ElementsAre("Opened registered"));
    ASSERT_NE(facade.FindMediator("Opened"), nullptr);
}

TEST(Notification, GivesItsBodyOnlyAsTheTypeThatItHas) {
    const Notification notification{"ex", 1.3f, ""};
    ASSERT_NE(notification.bodyAs<float>(), nullptr);
    EXPECT_EQ(*notification.bodyAs<float>(), 1.3f);
    // The type must match exactly: a float is not converted to a double. A notification without a
    // body gives null for the same question.
    EXPECT_EQ(notification.bodyAs<double>(), nullptr);
    EXPECT_EQ(Notification{"ready"}.bodyAs<float>(), nullptr);
}

} // namespace
} // namespace engine::mvc
