"""The fields and what stands on them: the Military and Harbour fields, the ring target and the distance signs."""

from . import harbour, military, signs, target

ASSETS = {"military": military.make, "harbour": harbour.make, "ring_target": target.make,
          "distance_signs": signs.make}
