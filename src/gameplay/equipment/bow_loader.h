#pragma once

#include "gameplay/equipment/equip_loader.h"

/// Loads a bow that may wear a skin. The skin comes first, so the bow shows dressed from its first frame.
class BowLoader final : public EquipLoader {
public:
    void loadAsync(engine::Node* root, Loaded loaded) override;
    /// A bow that cannot be read goes to the crash reports and gives null.
    engine::Node* loadSync(engine::Node* root) override;

    const std::shared_ptr<engine::Texture>& texture() const { return _texture; }

private:
    void loadModel(engine::Node* root, Loaded loaded);
    engine::Node* placeAll(const std::shared_ptr<engine::Template>& asset, engine::Node* root);

    std::shared_ptr<engine::Texture> _texture;
};
