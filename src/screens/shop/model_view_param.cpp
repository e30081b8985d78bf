/*
 * Lists the stage's camera node and bow places by name for engine::Fields.
 */
#include "screens/shop/model_view_param.h"

#include "engine/assets/fields.h"

void ModelViewParam::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("Bow_1_Pos", Bow_1_Pos)("Bow_2_Pos", Bow_2_Pos)("Bow_3_Pos", Bow_3_Pos)("Bow_4_Pos", Bow_4_Pos)(
        "Bow_5_Pos", Bow_5_Pos)("transCamera", transCamera);
}
