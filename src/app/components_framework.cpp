/*
 * Gives the engine the component classes of the framework and SDK folders, so that content can
 * refer to them. It runs once from registerGameComponents, before main loads the first scene,
 * which may already need these classes. MediatorPlug is registered here as a component, while
 * registerMediators fills in the mediators that it can make.
 */
#include "app/components.h"

#include "framework/boot/framerate_controller.h"
#include "framework/boot/global.h"
#include "framework/boot/mediator_plug.h"
#include "framework/debug/camera_orbit.h"
#include "framework/debug/finger_control_target.h"
#include "framework/debug/full_turbo.h"
#include "framework/debug/gl_draw_lines.h"
#include "framework/geometry/kiln_bounds.h"
#include "framework/input/drag_processor.h"
#include "framework/input/input_manager.h"
#include "framework/quality/fx_renderer_tune.h"
#include "framework/quality/prefab_lightmap_data.h"
#include "framework/quality/renderer_gather.h"
#include "framework/quality/target_renderer_gather.h"
#include "framework/scene/customer_image.h"
#include "framework/scene/kiln_distance.h"
#include "framework/shadow/shadow_projector.h"
#include "framework/sound/audio_player.h"
#include "framework/sound/bg_music.h"
#include "sdk/brasq_sdk_mgr.h"
#include "sdk/vombrel_sdk.h"
#include "sdk/vombrel_sdk_demo.h"

void registerFrameworkComponents() {
    // The debug helpers and the SDK demo go through the same unconditional call as the rest, so
    // content that uses one finds it in every build.
    engine::registerComponents<DragProcessor, InputManager, VombrelSdk, BrasqSDKMgr, KilnBounds, KilnDistance,
                               CustomerImage, Global, FramerateController, BGMusic, MediatorPlug,
                               RendererGather, FxRendererTune, TargetRendererGather, PrefabLightmapData,
                               ShadowProjector, AudioPlayer, VombrelSdkDemo, GLDrawLines, CameraOrbit,
                               FingerControlTarget, FullTurbo, Find_Missing_Shader>();
}
