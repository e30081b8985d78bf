"""The interface's pictures: one family of rounded panels, chunky buttons and icons, drawn as vectors.

Each drawing under svg/ is rendered to a sprite under content/Resources/UI/. A sprite that stretches keeps
its corners whole through the border of its .sprite.json (left, bottom, right, top, in its own pixels).
"""

import subprocess
from functools import partial
from pathlib import Path

from kit import RESOURCES, write_json

DRAWINGS = Path(__file__).resolve().parent / "svg"

# name: (where it goes under UI/, scale of the drawing, border in the drawing's pixels)
SPRITES = {
    "panel": ("Common/panel", 1, (48, 48, 48, 48)),
    "panel_dark": ("Common/panel_dark", 1, (44, 44, 44, 44)),
    "button_green": ("Common/button_green", 1, (60, 64, 60, 58)),
    "button_orange": ("Common/button_orange", 1, (60, 64, 60, 58)),
    "button_blue": ("Common/button_blue", 1, (60, 64, 60, 58)),
    "button_red": ("Common/button_red", 1, (60, 64, 60, 58)),
    "check_box": ("Common/check_box", 1, None),
    "check_mark": ("Common/check_mark", 1, None),
    "bar_frame": ("Common/bar_frame", 1, (30, 30, 30, 30)),
    "bar_fill": ("Common/bar_fill", 1, (22, 20, 22, 20)),
    "bar_shine": ("Common/bar_shine", 1, None),
    "heart": ("Icons/heart", 1, None),
    "medal_copper": ("Icons/medal_copper", 1, None),
    "medal_silver": ("Icons/medal_silver", 1, None),
    "medal_gold": ("Icons/medal_gold", 1, None),
    "medal_empty": ("Icons/medal_empty", 1, None),
    "arrows": ("Icons/arrows", 1, None),
    "wind": ("Icons/wind", 1, None),
    "wind_arrow": ("Icons/wind_arrow", 1, None),
    "magnifier_frame": ("Icons/magnifier_frame", 1, None),
    "pause": ("Icons/pause", 1, None),
    "close": ("Icons/close", 1, None),
    "home": ("Icons/home", 1, None),
    "target": ("Icons/target", 1, None),
    "gear": ("Icons/gear", 1, None),
    "music_on": ("Icons/music_on", 1, None),
    "music_off": ("Icons/music_off", 1, None),
    "sound_on": ("Icons/sound_on", 1, None),
    "sound_off": ("Icons/sound_off", 1, None),
    "close": ("Icons/close", 1, None),
    "gift": ("Icons/gift", 1, None),
    "lock": ("Icons/lock", 1, None),
    "arrow_dim": ("Icons/arrow_dim", 1, None),
    "arrow_lit": ("Icons/arrow_lit", 1, None),
    "splash_background": ("Splash/background", 1, None),
    "logo": ("Splash/logo", 1, None),
    "lobby_background": ("Lobby/background", 2, None),
    "level_badge": ("Lobby/level_badge", 1, None),
    "badge_locked": ("Map/badge_locked", 1, None),
    "ring": ("Map/ring", 1, None),
    "map_desert": ("Map/desert", 0.5, None),
    "map_harbour": ("Map/harbour", 0.5, None),
    "map_factory": ("Map/factory", 0.5, None),
    "star": ("Results/star", 1, None),
    "star_empty": ("Results/star_empty", 1, None),
    "burst": ("Results/burst", 1, None),
    "heart_broken": ("Icons/heart_broken", 1, None),
    "heart_half_left": ("Results/heart_half_left", 1, None),
    "heart_half_right": ("Results/heart_half_right", 1, None),
    "countdown_ring": ("Results/countdown_ring", 1, None),
    "countdown_back": ("Results/countdown_back", 1, None),
    "video": ("Icons/video", 1, None),
    "coin": ("Icons/coin", 1, None),
    "shop_get": ("Shop/get", 1, None),
    "shop_equip": ("Shop/equip", 1, None),
    "shop_equipped": ("Shop/equipped", 1, None),
    "chevron": ("Shop/chevron", 1, None),
    "stage_glow": ("Shop/stage_glow", 1, None),
}


def render(name):
    where, scale, border = SPRITES[name]
    target = RESOURCES / "UI" / f"{where}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--zoom", str(scale), "--output", str(target), str(DRAWINGS / f"{name}.svg")],
                   check=True)
    # Squeezed losslessly, so that the repository stays small.
    subprocess.run(["convert", str(target), "-strip", "-define", "png:compression-level=9", str(target)], check=True)
    if border:
        write_json(f"UI/{where}.sprite.json", {"border": [value * scale for value in border]})


ASSETS = {name: partial(render, name) for name in SPRITES}
