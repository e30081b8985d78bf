"""The fields and what stands on them: the Military, Harbour, Garage and OutFactory fields, the ring target
and the distance signs."""

from . import garage, harbour, military, outfactory, signs, target

ASSETS = {"military": military.make, "harbour": harbour.make, "garage": garage.make, "outfactory": outfactory.make,
          "ring_target": target.make, "distance_signs": signs.make}
