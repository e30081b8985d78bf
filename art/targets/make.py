"""Targets beyond the ring target: those that break, those that are thrown or move, the treasure, and the
shadow laid under a prop that casts none."""

from . import breakables, motion, shadow, treasure

ASSETS = {"breakables": breakables.make, "motion": motion.make, "circling_ring": motion.circling_ring,
          "shadow": shadow.make, "treasure": treasure.make}
