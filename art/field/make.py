"""The fields and what stands on them: the Military, Harbour, Garage, OutFactory and FactoryII fields, the ring
target and the distance signs."""

from . import factory2, garage, harbour, military, outfactory, signs, target

ASSETS = {"military": military.make, "harbour": harbour.make, "garage": garage.make, "outfactory": outfactory.make,
          "factory2": factory2.make, "ring_target": target.make, "distance_signs": signs.make}
