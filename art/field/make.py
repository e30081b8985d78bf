"""The fields and what stands on them: the Military and Garage fields, the ring target and the distance signs."""

from . import garage, military, signs, target

ASSETS = {"military": military.make, "garage": garage.make, "ring_target": target.make,
          "distance_signs": signs.make}
