#pragma once

#include "engine/mvc/mediator.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <map>
#include <memory>
#include <string>

enum class EntityType { Entity_UI = 1, Entity_MediatorPlug, Entity_Base };

/// A component with a kind and a number.
class Entity : public engine::Component {
public:
    EntityType getEntityType() const { return mEntityType; }

    int UniqueID = 0;

protected:
    EntityType mEntityType{};
};

enum class MediatorEnum { Anonymous, Splash, Game, Shoot, Rec, Quit, Loading };

class IMediatorPlug {
public:
    virtual ~IMediatorPlug() = default;
    virtual engine::Node& GetView() const = 0;
};

/// Gives a screen its mediator, for exactly as long as the screen's node lives.
/// In a template: `"MediatorPlug": {"mediatorEnum": "Game"}`.
class MediatorPlug : public Entity, public IMediatorPlug {
public:
    struct MediatorClass {
        std::string name;
        std::shared_ptr<engine::mvc::Mediator> (*create)(std::string name, engine::Node& view);
    };

    /// Says which class stands behind a kind of plug. It needs a constructor that takes a name and a view.
    template <class T>
    static void define(MediatorEnum kind) {
        const auto create = [](std::string name,
                               engine::Node& view) -> std::shared_ptr<engine::mvc::Mediator> {
            return std::make_shared<T>(std::move(name), view);
        };
        PreDefined[kind] = {engine::shortTypeName(typeid(T)), create};
    }

    void describe(engine::Fields& fields) override;

    engine::Node& GetView() const override { return node(); }
    /// Throws when the plug's kind has no class.
    virtual const MediatorClass& MediatorType() const;
    /// What the mediator is registered as: its class's name.
    virtual const std::string& Name() const { return MediatorType().name; }

    MediatorEnum mediatorEnum = MediatorEnum::Anonymous;

private:
    void awake() override;
    void onDestroy() override;

    static inline std::map<MediatorEnum, MediatorClass> PreDefined;
};
