/*
 * Brings in the recorded-match screen in two steps: awake asks for the root template, and
 * rootLoaded builds the screen when the template arrives. The view gets its pager and page
 * template before RecUI goes out, because listeners answer RecUI by using them.
 */
#include "screens/rec/rec.h"

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/loading/res_loader_mgr.h"
#include "screens/rec/rec_page.h"
#include "screens/rec/rec_view.h"
#include "screens/scroll/page_view.h"

void Rec::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("pView", pView)("cView", cView);
}

void Rec::awake() {
    const engine::Ref<Rec> self(*this);
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(RootTemplate,
                                                         [self](std::shared_ptr<engine::Template> root) {
                                                             // The load can finish after this component has gone;
                                                             // its result is then dropped and no screen is built.
                                                             if (self)
                                                                 self->rootLoaded(root);
                                                         });
}

void Rec::rootLoaded(const std::shared_ptr<engine::Template>& root) {
    if (!root) {
        engine::log::error("The recorded-match screen's template \"{}\" is missing", RootTemplate);
        // RecUI is not sent in this case, so nobody starts filling a screen that does not exist.
        return;
    }
    engine::Node& screen = engine::instantiate(root);
    if (RecView* view = screen.getInChildren<RecView>()) {
        view->pView = pView;
        view->cView = cView;
    }
    KilnFacade::Instance().SendNotification(UMessage::RecUI);
}
