"""Targets beyond the ring target: those that break, and those that are thrown or move."""

from . import breakables, motion

ASSETS = {"breakables": breakables.make, "motion": motion.make}
