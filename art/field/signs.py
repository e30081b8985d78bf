"""Distance signs: a painted board on two posts, its number big enough to read from the shooting line.

A sign's template is named after its distance ("cmsdistancesign@30"); the field places it to the left or the
right of the lane at that distance. Its root stands on the ground and its board looks at the shooter.
"""

import kit
from kit import bar, box, join, shade, text

DISTANCES = (30, 50, 70, 90, 110, 130, 150)
BOARD = (3.2, 1.9, 0.16)
BOARD_HEIGHT = 2.6  # Of the board's middle above the ground.
PAINT, BORDER, LETTERS, POST = "#f1e8d0", "#5d6a3c", "#2b2924", "#7a5a3a"


def sign(distance):
    width, height, depth = BOARD
    board = box(BOARD, PAINT, bevel=0.04).at(y=BOARD_HEIGHT)
    frame = join([box((width + 0.12, 0.16, depth + 0.04), BORDER, bevel=0.03).at(y=BOARD_HEIGHT + s * height / 2)
                  for s in (-1, 1)] +
                 [box((0.16, height + 0.12, depth + 0.04), BORDER, bevel=0.03).at(s * width / 2, BOARD_HEIGHT)
                  for s in (-1, 1)])
    posts = join(bar((s * 1.05, 0, 0.14), (s * 1.05, BOARD_HEIGHT + 0.7, 0.14), 0.18, shade(POST, 1 + 0.06 * s))
                 for s in (-1, 1))
    number = text(str(distance), 1.15, LETTERS, detail=3).at(0, BOARD_HEIGHT, -depth / 2 - 0.01)
    return board + frame + posts + number


def make():
    for distance in DISTANCES:
        kit.clear_scene()
        model = f"Models/Targets/distance_sign_{distance}"
        kit.export_model(model, kit.to_object(f"sign{distance}", sign(distance)))
        kit.write_json(f"Prefabs/Targets/cmsdistancesign@{distance}.json", {
            # A sign scores nothing and has no effects of its own: a miss on it is a miss on wood.
            # It is drawn as a target, so that it casts the field's shadow, and greyed when its distance is not
            # one the field marks.
            "name": f"cmsdistancesign@{distance}", "components": {
                "TargetRendererGather": {"Renderers": [f"body/look/sign{distance}"],
                                         "all_MeshFilter": [f"body/look/sign{distance}"]},
                "TargetData": {"TargetEffectID": 0}}, "children": [
                {"name": "body", "children": [
                    {"name": "look", "model": model, "overrides": {f"sign{distance}": {"components": {
                        "MeshRenderer": {"material": "Materials/Targets/DistanceSign"}}}}},
                    {"name": "board", "tag": "wood", "position": [0, BOARD_HEIGHT, 0],
                     "components": {"BoxCollider": {"size": [BOARD[0] + 0.2, BOARD[1] + 0.2, BOARD[2] + 0.1]}}},
                    {"name": "posts", "tag": "wood", "position": [0, (BOARD_HEIGHT - BOARD[1] / 2) / 2, 0.14],
                     "components": {"BoxCollider": {"size": [2.3, BOARD_HEIGHT - BOARD[1] / 2, 0.2]}}}]}]})
