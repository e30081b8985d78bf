"""Targets beyond the ring target: those that break, those that are thrown or move, and the treasure."""

from . import breakables, motion, treasure

ASSETS = {"breakables": breakables.make, "motion": motion.make, "treasure": treasure.make}
