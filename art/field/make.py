"""The fields and what stands on them: the Military field, the ring target and the distance signs."""

from . import military, signs, target

ASSETS = {"military": military.make, "ring_target": target.make, "distance_signs": signs.make}
