#pragma once

#include "engine/scene/component.h"

/// The unseen wall behind the targets, which catches every shot that meets nothing else.
class MissCollider final : public engine::Component {
public:
    /// The one there is, made when it is missing.
    static MissCollider& ctorOne();

    /// Stands it `add` beyond `distance`, under `parent`.
    void SetEnvs(float distance, float add, engine::Node* parent);

private:
    static inline engine::Ref<engine::Node> _go;
};
