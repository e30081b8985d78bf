"""The fields and what stands on them: the Military, Harbour, Garage and FactoryII fields, the ring target and the
distance signs."""

from . import factory2, garage, harbour, military, signs, target

ASSETS = {"military": military.make, "harbour": harbour.make, "garage": garage.make, "ring_target": target.make,
          "distance_signs": signs.make,
          "factory2": factory2.make}
