"""The waves of the armed levels: 10 to 14, each bringing in one new kind, and the late ones that mix them.

A wave is cleared when every villain in it is down; it has `seconds` before all still standing fire at
once. Each target is (TargetData row, x, z, seconds before it pops up, seconds between its attacks, what
stands with it). The spawn point is where it stands; a shield stands before it, a powder keg beside it.
"""

GUN, BOMB, BOXER, HOSTAGE = 700, 701, 702, 703

STAGES = {
    # Gunmen, one and then two at a time, near enough to hit at the first try.
    10: {"waves": [
        {"seconds": 14, "targets": [(GUN, 0, 32, 0.8, 7, None)]},
        {"seconds": 18, "targets": [(GUN, -4, 36, 0.6, 8, None), (GUN, 4.5, 42, 1.4, 8, None)]},
        {"seconds": 18, "targets": [(GUN, 3, 40, 0.6, 7, None), (GUN, -5, 48, 1.2, 8, None)]}]},
    # A hostage beside the gunmen: spare it and it is rescued when its wave is cleared.
    11: {"waves": [
        {"seconds": 16, "targets": [(GUN, 3, 34, 0.8, 7, None), (HOSTAGE, -2.5, 34, 0.8, 9, None)]},
        {"seconds": 18, "targets": [(HOSTAGE, 0, 40, 0.6, 9, None), (GUN, -4, 40, 0.8, 8, None),
                                    (GUN, 4, 44, 1.2, 8, None)]},
        {"seconds": 18, "targets": [(GUN, -3, 46, 0.6, 7, None), (HOSTAGE, 2, 46, 0.6, 9, None)]}]},
    # A riot shield before a gunman takes the first arrow and breaks.
    12: {"waves": [
        {"seconds": 20, "targets": [(GUN, 0, 34, 0.8, 9, "shield")]},
        {"seconds": 22, "targets": [(GUN, -4.5, 38, 0.6, 9, None), (GUN, 4, 42, 1.2, 10, "shield")]},
        {"seconds": 22, "targets": [(GUN, -3, 44, 0.6, 9, "shield"), (GUN, 4, 48, 1.4, 10, "shield")]}]},
    # Bomb throwers, and a powder keg to set off among them.
    13: {"waves": [
        {"seconds": 16, "targets": [(BOMB, 0, 36, 0.8, 7, None)]},
        {"seconds": 20, "targets": [(BOMB, -2.5, 40, 0.6, 8, "keg"), (GUN, 2.5, 40, 1.0, 8, None)]},
        {"seconds": 20, "targets": [(BOMB, 3, 44, 0.6, 8, None), (BOMB, -4, 46, 1.0, 8, "keg")]}]},
    # Boxers come close and strike; the last wave mixes every kind.
    14: {"waves": [
        {"seconds": 14, "targets": [(BOXER, 0, 26, 0.8, 6, None)]},
        {"seconds": 18, "targets": [(BOXER, -3, 28, 0.6, 7, None), (HOSTAGE, 3, 32, 0.6, 9, None)]},
        {"seconds": 24, "targets": [(BOXER, 2, 28, 0.6, 8, None), (BOMB, -4, 42, 1.0, 9, "keg"),
                                    (GUN, 4, 46, 1.4, 10, "shield")]}]},
    # The last stretch of the campaign: time rounds that mix every villain on every field.
    # The yard at night: gunmen behind shields and bomb throwers with a keg, a hostage in the last wave.
    80: {"waves": [
        {"seconds": 18, "targets": [(GUN, -3, 38, 0.8, 8, "shield"), (BOMB, 3, 42, 1.2, 8, None)]},
        {"seconds": 20, "targets": [(BOMB, -4, 44, 0.6, 8, "keg"), (GUN, 2, 46, 1.0, 8, None),
                                    (GUN, 5, 50, 1.4, 9, "shield")]},
        {"seconds": 22, "targets": [(HOSTAGE, 0, 46, 0.6, 9, None), (GUN, -3.5, 46, 0.8, 8, None),
                                    (BOMB, 3.5, 50, 1.2, 8, None)]}]},
    # The quay: boxers come in close while gunmen stand far out, and hostages stand among them.
    88: {"waves": [
        {"seconds": 16, "targets": [(BOXER, -2, 28, 0.8, 6, None), (GUN, 4, 48, 1.2, 8, None)]},
        {"seconds": 20, "targets": [(HOSTAGE, -1.5, 44, 0.6, 9, None), (GUN, 1.5, 44, 0.8, 8, "shield"),
                                    (BOXER, 3, 30, 1.4, 7, None)]},
        {"seconds": 22, "targets": [(BOMB, -4, 50, 0.6, 8, "keg"), (HOSTAGE, 4, 46, 0.6, 9, None),
                                    (GUN, 2, 52, 1.0, 9, None)]}]},
    # The range in a strong wind: every villain, farther off than before.
    93: {"waves": [
        {"seconds": 18, "targets": [(GUN, -4, 50, 0.8, 8, "shield"), (BOMB, 4, 54, 1.2, 8, None)]},
        {"seconds": 20, "targets": [(BOXER, 0, 30, 0.6, 7, None), (HOSTAGE, -3, 52, 0.8, 9, None),
                                    (GUN, 3, 56, 1.2, 9, None)]},
        {"seconds": 24, "targets": [(BOMB, -5, 56, 0.6, 9, "keg"), (GUN, 5, 58, 1.0, 9, "shield"),
                                    (HOSTAGE, 1, 54, 0.8, 9, None), (GUN, -1.5, 60, 1.4, 9, None)]}]},
    # The finale in the machine hall: four waves that bring every kind in turn, the last with two hostages.
    100: {"waves": [
        {"seconds": 18, "targets": [(GUN, -3, 40, 0.8, 8, "shield"), (BOMB, 3, 44, 1.2, 8, None)]},
        {"seconds": 20, "targets": [(BOMB, -4, 46, 0.6, 8, "keg"), (HOSTAGE, 0, 44, 0.8, 9, None),
                                    (GUN, 4, 48, 1.0, 8, None)]},
        {"seconds": 22, "targets": [(BOXER, -2, 34, 1.0, 8, None), (GUN, 3, 50, 0.6, 9, "shield"),
                                    (BOMB, -5, 52, 1.4, 9, None)]},
        {"seconds": 26, "targets": [(HOSTAGE, -2, 48, 0.6, 9, None), (GUN, 0, 50, 0.8, 8, None),
                                    (HOSTAGE, 2, 48, 0.6, 9, None), (BOMB, 5, 54, 1.2, 9, "keg"),
                                    (BOXER, -4, 36, 1.6, 9, None)]}]},
}

# The armed levels of the campaign's middle, which mix the kinds brought in above.
STAGES |= {
    # By night in the yard: a hostage beside the gunmen, then a gunman behind a shield among them.
    32: {"waves": [
        {"seconds": 16, "targets": [(GUN, -3, 36, 0.8, 7, None), (HOSTAGE, 2, 36, 0.8, 9, None)]},
        {"seconds": 20, "targets": [(GUN, 4, 42, 0.6, 8, "shield"), (GUN, -4, 46, 1.2, 8, None)]},
        {"seconds": 20, "targets": [(HOSTAGE, -1, 48, 0.6, 9, None), (GUN, 3, 48, 0.8, 8, None),
                                    (GUN, -5, 52, 1.4, 9, None)]}]},
    # Up the machine hall: boxers behind riot shields, and a gunman at the back.
    37: {"waves": [
        {"seconds": 16, "targets": [(BOXER, -2, 28, 0.8, 7, "shield")]},
        {"seconds": 20, "targets": [(BOXER, 3, 30, 0.6, 7, None), (GUN, -4, 44, 1.2, 9, "shield")]},
        {"seconds": 22, "targets": [(BOXER, -3, 28, 0.6, 8, "shield"), (BOXER, 3, 32, 1.0, 8, None),
                                    (GUN, 0, 50, 1.4, 10, None)]}]},
    # On the range in a wind: bomb throwers among the gunmen, one of them beside a keg.
    42: {"waves": [
        {"seconds": 18, "targets": [(GUN, -3, 34, 0.8, 8, None), (BOMB, 3, 36, 1.0, 8, None)]},
        {"seconds": 20, "targets": [(BOMB, 4, 40, 0.6, 9, "keg"), (GUN, -4, 42, 1.2, 9, None)]},
        {"seconds": 20, "targets": [(GUN, 0, 44, 0.6, 9, None), (BOMB, -3, 38, 1.2, 9, None)]}]},
}
