#!/usr/bin/env python3
"""Reference values of the safe-motherhood calculations, for sm_reference_test.cpp.

One projection of twelve years (2000..2011) whose MNPI country, budgets, ideal mother-baby package, proposed
budgets (different for every budget item and year), score inputs and births (changing every year) are made
up here, uneven on purpose. Three runs:

    1  budget mode, equation set 3, post-abortion care left to family planning (PACID 0), current MMR 96.5
       (both models of the blend weigh), strategic plan years 3..10;
    2  score mode, equation set 6, PACID 0, a reference country's profile, current MMR 61.25 (model 2
       weighs most), plan years 1..12;
    3  budget mode, equation set 6, post-abortion care part of safe motherhood (PACID 1), current MMR 131.5
       (model 1 weighs most), plan years 5..9, budget item 9 already at its ideal budget.

Each run has two parts.

The estimate alone, for five cases (budget and score mode, both equation sets, different budget items and
score groups left empty, and every item empty) and every year: the new maternal mortality ratio and the
revised score of all 24 groups; for one year per case also the gap fractions, the budget-raised MNPI items and
the target scores; and the current and ideal budgets, the initial scores and the scores of the edited items.

The budget and score display, driven as a planner drives it: the sheets built for the last plan year, then
a list of steps (a year chosen, proposed budgets or target scores typed or emptied, a scenario or a reference
country chosen, a page change). After each page change everything the sheets show is taken: every cell of
both tables (a number written into a cell keeps 5 decimals), the empty flags, the revised scores, the score
inputs the estimate reads, the proposed annual budgets of every year and item, the eleven points of the
effort profile and the six chart values of every year.

Everything is computed here from the rules of the calculations. The estimate holds its values as 4-byte
floats where its rules say so; an item whose ideal budget equals its current budget has no gap to close (its
fraction is 0 rather than a division by zero), and a score group whose budget items have no gap between
current and ideal budgets keeps its initial score as its calculated score (run 3, item 9). The proposed annual budgets are kept in currency units; the
sheets and the estimate work in the scaled units (currency units / Scaler).

    python3 sm_reference.py 1 > sm_reference_1.txt
    python3 sm_reference.py 2 > sm_reference_2.txt
    python3 sm_reference.py 3 > sm_reference_3.txt
"""

import math
import struct
import sys

T = 12  # year indexes 1..12
ITEMS = range(2, 22)
GROUPS = range(1, 25)


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def cell(x):  # a number written into a grid cell keeps 5 decimals
    return float("%.5f" % x)


def logistic(x):
    return math.exp(x) / (math.exp(x) + 1)


def rng(a, b):
    return list(range(a, b + 1))


def line(kind, name, *idx_value):  # a line of the reference file: set or expect, field, indexes, value
    *idx, value = idx_value
    v = float(value)
    text = repr(int(v)) if v == int(v) and abs(v) < 1e15 else repr(v)
    return " ".join([kind, name] + [str(i) for i in idx] + [text])


# ---- the model's tables ------------------------------------------------------------------------------------
# MNPI effort items of each score group.
GROUP_ITEMS = {1: rng(57, 63), 2: [64], 3: rng(76, 81), 4: rng(71, 75), 5: [70], 6: [66, 69],
               7: [48, 50, 53, 54], 8: [46, 47, 51, 52, 55, 56], 9: [1, 2, 3, 4, 5, 7], 10: [6], 11: [8],
               12: [9, 10], 13: [27, 30], 14: [28, 31], 15: [33, 34, 35, 37], 16: [36], 17: [22, 25],
               18: [14, 17], 19: [23], 20: [15], 21: [24], 22: [16], 23: [19, 20, 21], 24: [11, 12, 13]}
# MNPI effort items that each budget item raises.
BUDGET_DRIVES = {2: rng(57, 63), 3: rng(76, 81), 4: rng(71, 75), 5: rng(67, 70), 6: [66],
                 7: [48, 49, 50, 53, 54], 8: [55, 56], 9: rng(27, 32), 10: [4, 46, 51],
                 11: [5, 7, 8, 33, 34, 35, 37, 40, 41, 42, 43], 12: [38, 39, 44, 45, 47, 52], 13: [1, 2, 3, 9],
                 14: [10], 16: [6], 17: [15, 23], 18: [13, 14, 21, 22], 19: [16, 18, 24, 26], 20: [17, 25],
                 21: [11, 12, 19, 20]}
DRIVER = {}
for _b, _items in BUDGET_DRIVES.items():
    for _i in _items:
        DRIVER[_i] = _b
assert sorted(DRIVER) == [i for i in rng(1, 81) if i not in (36, 64, 65)]
# Revision equations: set 6 upstream (group, coefficient); set 3 intercept and upstream.
EQ6 = {2: [(1, 0.0379)], 3: [(1, 0.0278), (2, 0.0117)], 4: [(1, 0.0185), (3, 0.019)],
       5: [(4, 0.0344), (2, 0.0114)], 7: [(5, 0.0237), (2, 0.0175)], 8: [(4, 0.0123), (6, 0.009), (7, 0.0232)],
       9: [(6, 0.0231), (2, 0.0207)], 10: [(6, 0.0328), (2, 0.021)], 11: [(6, 0.0202), (9, 0.03)],
       12: [(6, 0.0237), (10, 0.0175)], 13: [(4, 0.0407), (7, 0.0162)], 14: [(4, 0.0241), (11, 0.0236)],
       15: [(6, 0.0153), (14, 0.0245)], 16: [(6, 0.0322), (12, 0.0164)], 17: [(8, 0.0293)], 18: [(8, 0.0317)],
       19: [(13, 0.0336)], 20: [(13, 0.0304)], 21: [(15, 0.0161), (19, 0.0248)],
       22: [(15, 0.0077), (20, 0.0292)], 23: [(16, 0.0174), (21, 0.025)], 24: [(16, 0.0172), (22, 0.0203)]}
EQ3 = {2: (-1.6767, [(1, 0.0258)]), 3: (1.7955, [(2, 0.0136), (1, 0.0223)]), 4: (1.7314, [(3, 0.0333)]),
       5: (-2.2857, [(3, 0.0105), (2, 0.0188), (1, 0.0115)]), 7: (-1.0346, [(1, 0.0277)]),
       8: (-1.4278, [(3, 0.0152), (2, 0.0162)]), 9: (-1.0217, [(4, 0.017)]),
       10: (-2.5982, [(4, 0.0275), (2, 0.018)]), 11: (-0.3799, [(4, 0.0209)]), 12: (-0.7844, [(4, 0.0213)]),
       13: (-1.2982, [(7, 0.0151), (6, 0.0252)]),
       14: (-1.9211, [(13, 0.0102), (11, 0.0163), (9, 0.0018), (4, 0.0126)]),
       15: (-2.6731, [(14, 0.0236), (6, 0.0069), (4, 0.0165)]),
       16: (-2.2848, [(15, 0.0269), (12, 0.003), (10, 0.0054), (6, 0.0101), (5, 0.0033)]),
       17: (-2.2212, [(8, 0.0441)]), 18: (-3.9966, [(8, 0.054)]), 19: (1.1196, [(13, 0.0057)]),
       20: (-1.8073, [(13, 0.0289)]), 21: (-3.4987, [(19, 0.0384), (15, 0.0333)]),
       22: (-3.5466, [(20, 0.0285), (15, 0.0315)]), 23: (-3.1626, [(21, 0.0448), (16, 0.0125)]),
       24: (-3.1238, [(22, 0.0365), (16, 0.0129)])}
# Score groups of each budget item (the budget sheet's direction, score to budget).
ITEM_GROUPS = {2: [1], 3: [3], 4: [4], 5: [5], 6: [6], 7: [7], 8: [8], 9: [13, 14], 10: [8], 11: [9, 11, 15],
               12: [8], 13: [9, 12], 14: [12], 15: [9], 16: [10, 16], 17: [19, 20], 18: [17, 18, 23, 24],
               19: [21, 22], 20: [17, 18], 21: [23, 24]}
# Budget items of each score group (the score sheet's direction, budget to score); group 2 takes them all.
GROUP_BUDGETS = {1: [2], 3: [3], 4: [4], 5: [5], 6: [6], 7: [7], 8: [7], 9: [11], 10: [16], 11: [13, 15],
                 12: [13, 14], 13: [9], 14: [9], 15: [11, 12], 16: [13, 14, 15, 16], 17: [20], 18: [20],
                 19: [17], 20: [17], 21: [19], 22: [19], 23: [21], 24: [21]}
PAC_GROUPS = {1: 7, 8: 3, 9: 6, 17: 2, 18: 2, 23: 3, 24: 3}  # post-abortion-care share withheld: 1/n


def budget_row(i):
    return i if i <= 6 else i + 1 if i <= 12 else i + 2 if i <= 16 else i + 3


def score_row(g):
    return g if g <= 8 else g + 1 if g <= 10 else g + 2 if g <= 12 else g + 3 if g <= 14 else \
        g + 4 if g <= 16 else g + 5


# ---- the estimate ------------------------------------------------------------------------------------------
class Estimate:
    """The maternal-mortality estimate of one projection (d) for year index t."""

    def __init__(self, d, t, budget_empty, score_empty):
        S = d["Scaler"]
        M = d["MBP"]
        self.curr = {b: f32(d["Curr"][b] / S) for b in ITEMS}
        G = self.curr
        ideal = {7: (M[80] + M[81] + M[82] + M[83] + M[84]) / S, 8: M[85] / S, 9: M[78] / S, 10: M[76] / S,
                 11: M[88] / S, 12: M[90] / S, 13: (M[86] - M[124] - M[143]) / S,
                 14: (M[89] - M[127] - M[146]) / S, 15: (M[91] - M[129] - M[148]) / S,
                 16: (M[117] + M[124] + M[127] + M[129] + M[136] + M[143] + M[146] + M[148]) / S,
                 17: M[97] / S - G[9], 18: (M[95] - M[76]) / S, 19: M[107] / S - G[11], 20: M[109] / S - G[12],
                 21: (M[96] + M[98] + M[105] + M[108] + M[110]) / S - (G[13] + G[14] + G[15] + G[16])}
        ideal = {b: f32(v) for b, v in ideal.items()}
        Q = sum(ideal[b] for b in range(7, 17))
        for b, share in ((2, 0.01), (3, 0.01), (4, 0.04), (5, 0.02), (6, 0.003)):
            ideal[b] = f32(share * Q)
        self.ideal = ideal

        # Gap fractions and the budget-raised MNPI items.
        self.gap = {}
        for b in ITEMS:
            if budget_empty.get(b) or ideal[b] == G[b]:
                self.gap[b] = 0.0
            else:
                proposed = f32(d["P"][(t, b)] / S)  # in the scaled units, as a 4-byte float like G
                self.gap[b] = f32((proposed - G[b]) / (ideal[b] - G[b]))
        Sc = d["S"]
        self.mnpi = {}
        for i in rng(1, 81):
            if i == 36:
                f = (self.gap[13] + self.gap[14] + self.gap[15] + self.gap[16]) / 4
            elif i in (64, 65):
                f = 0.0
            else:
                f = self.gap[DRIVER[i]]
            self.mnpi[i] = f32(Sc[i] + (100 - Sc[i]) * f)

        # Initial, target and converted scores.
        score_mode = d["BudgetScoreID"] == 1
        self.initial, self.target, self.conv = {}, {}, {}
        for g in GROUPS:
            its = GROUP_ITEMS[g]
            self.initial[g] = f32(sum(Sc[i] for i in its) / len(its))
            if score_mode:
                self.target[g] = d["STemp"][(g, 3)] if not score_empty.get(g) else self.initial[g]
            else:
                self.target[g] = f32(sum(self.mnpi[i] for i in its) / len(its))
            self.conv[g] = f32(sum(d["E"][i] for i in its) / len(its))

        # Revised scores.
        rev = {}
        for g in GROUPS:
            init, tgt = self.initial[g], self.target[g]
            if score_mode and not score_empty.get(g):
                r = d["STemp"][(g, 3)]
            elif tgt != init:
                r = tgt
            elif d["EquationNum"] == 3 and g in (1, 6):
                r = tgt
            else:
                ell = math.log(tgt / (100 - tgt))
                if d["EquationNum"] == 6:
                    u = ell + sum(c * (rev[j] - self.initial[j]) for j, c in EQ6.get(g, []))
                else:
                    a, ups = EQ3[g]
                    base = a + sum(c * self.initial[j] for j, c in ups)
                    u = a + sum(c * rev[j] for j, c in ups) + (ell - base)
                r = f32(100 * math.exp(u) / (math.exp(u) + 1))
            if r >= 100:
                r = f32(99.999)
            elif r < 0:
                r = 0.0
            rev[g] = r
        self.revised = rev

        # The new MMR: two logistic models calibrated to the current MMR, blended by its level.
        E = d["E"]
        m = E[82]
        s = E[85] / 100
        L86, L84 = math.log(E[86]), math.log(E[84])

        def V(Z):
            return f32((s * Z[17] + (1 - s) * Z[18] + s * Z[23] + (1 - s) * Z[24]) / 2)

        def P1(Z):
            return f32(0.3793 - 0.36575 * L86 - 0.4877 * L84 - 0.02348 * V(Z))

        def P2(Z):
            return f32(1.72135 - 0.78311 * L86 - 0.03208 * s * (Z[17] + Z[23]) / 2
                       - 0.03208 * (1 - s) * (Z[18] + Z[24]) / 2)

        lam = math.log(m / (100000 - m))
        k1 = f32(lam - P1(self.initial))
        k2 = f32(lam - P2(self.initial))
        baseline = f32(100000 * logistic(P1(self.initial) + k1))
        r = f32(m / baseline)
        M1 = 100000 * logistic(P1(rev) + k1) * r
        M2 = 100000 * logistic(P2(rev) + k2)
        w = f32(logistic(((M1 + M2) / 2 - 100) / 20))
        self.weight = w
        self.mmr = w * M1 + (1 - w) * M2


# ---- the display's sheets ----------------------------------------------------------------------------------
class Display:
    def __init__(self, d):
        self.d = d
        self.b = {}  # budget cells (row, col) -> number, None when empty
        self.s = {}  # score cells (row, col)
        self.budget_empty = {i: 0 for i in ITEMS}
        self.rev_empty = {i: 0 for i in ITEMS}
        self.score_empty = {g: 0 for g in GROUPS}
        self.revised = {}
        self.cur_y = None
        self.cntry_use = 0

    def num(self, table, r, c):
        v = table.get((r, c))
        return 0.0 if v is None else v

    def estimate(self, t):
        return Estimate(self.d, t, self.budget_empty, self.score_empty)

    # budget sheet
    def create_budget(self, cy):
        d = self.d
        self.cur_y = cy
        e = self.estimate(cy)
        self.initial, self.ideal = e.initial, e.ideal
        d["Conv"] = e.conv
        for i in ITEMS:
            r = budget_row(i)
            self.b[(r, 1)] = cell(d["Curr"][i] / d["Scaler"])
            self.b[(r, 4)] = cell(e.ideal[i])
        # the stored sheet (nothing stored: proposed and calculated budgets 0, no item empty)
        for i in ITEMS:
            self.budget_empty[i] = 0
            self.b[(budget_row(i), 2)] = cell(0)
            self.b[(budget_row(i), 3)] = cell(0)
        self.totals()

    def totals(self):
        for c in (1, 2, 3, 4):
            tot = 0.0
            for i in ITEMS:
                r = budget_row(i)
                if c == 3 and self.rev_empty[i]:
                    tot += self.num(self.b, r, 1)
                else:
                    tot += self.num(self.b, r, c)
            self.b[(1, c)] = cell(tot)

    def calc_budget(self):
        e = self.estimate(self.cur_y)
        self.revised = e.revised
        score_mode = self.d["BudgetScoreID"] == 1
        for i in ITEMS:
            r = budget_row(i)
            present = not self.budget_empty[i]
            if present:
                v = self.num(self.b, r, 2)
            else:
                gs = ITEM_GROUPS[i]
                R = sum(self.revised[g] for g in gs)
                I = sum(self.initial[g] for g in gs)
                if round(R / f32(0.01)) == round(I / f32(0.01)):  # Python rounds halves to even
                    self.b[(r, 3)] = None
                    self.rev_empty[i] = 1
                    continue
                c1, c4 = self.num(self.b, r, 1), self.num(self.b, r, 4)
                v = c1 + (c4 - c1) * (R - I) / (100 * len(gs) - I)
            if not (present and not score_mode):
                v = max(v, 0.0)
            self.b[(r, 3)] = cell(v)
            self.rev_empty[i] = 0
        self.totals()

    def set_year(self, y):  # the year box
        self.cur_y = y
        for i in ITEMS:
            self.b[(budget_row(i), 2)] = cell(self.d["P"][(y, i)] / self.d["Scaler"])
            self.budget_empty[i] = 0
        self.calc_budget()
        self.calc_budget()

    def spread(self, i, a, b):
        d = self.d
        F, L = d["FYSPID"] + 1, d["LYSPID"] + 1
        for y in range(F, L + 1):
            d["P"][(y, i)] = f32((a + (b - a) / (L - F) * (y - F)) * d["Scaler"])

    def scenario(self, sc):  # the scenario box
        if sc == 0:
            for i in ITEMS:
                self.b[(budget_row(i), 2)] = None
                self.budget_empty[i] = 1
            self.b[(1, 2)] = None
        elif sc == 1:
            for i in ITEMS:
                self.b[(budget_row(i), 2)] = self.b[(budget_row(i), 4)]
                self.budget_empty[i] = 0
            self.b[(1, 2)] = self.b[(1, 4)]
        else:
            cc = sc - 1
            for i in ITEMS:
                r, k = budget_row(i), i - 1
                c1, c4 = self.num(self.b, r, 1), self.num(self.b, r, 4)
                self.b[(r, 2)] = cell(max(0.0, c1 + (self.d["CD"][(cc, k)] - self.initial[k]) * (c4 - c1)
                                          / (100 - self.initial[k])))
                self.budget_empty[i] = 0
                self.spread(i, c1, self.b[(r, 2)])
        self.calc_budget()

    def edit_budget(self, i, text):
        r = budget_row(i)
        self.budget_empty[i] = 1 if text == "" else 0
        self.b[(r, 2)] = None if text == "" else cell(float(text))
        v = 0.0 if text == "" else float(text)
        if v != 0 and self.d["ScenarioID"] == 0:
            self.spread(i, self.num(self.b, r, 1), v)
        self.calc_budget()

    # score sheet
    def create_score(self):
        d = self.d
        for g in GROUPS:
            self.s[(score_row(g), 2)] = cell(d["Conv"][g])
        self.set_country(d["CountryID"])
        self.calc_score()

    def stored_scores(self):
        return self.d["STemp"] if self.cntry_use else self.d["SInput"]

    def get_scores(self):
        st = self.stored_scores()
        for g in GROUPS:
            for c in (1, 2, 3, 4):
                st[(g, c)] = f32(self.num(self.s, score_row(g), c))
            self.d["ScoreIsEmpty"][g] = 1 if self.score_empty[g] else 0

    def set_country(self, cid):  # the country box
        d = self.d
        self.cntry_use = 1
        c = d["MNPICountryID"] + 1
        for g in GROUPS:
            r = score_row(g)
            if cid == 0:
                self.s[(r, 1)] = None
                self.score_empty[g] = 1
            else:
                self.s[(r, 1)] = cell(d["Conv"][g] if cid == c else d["CD"][(cid, g)])
                self.score_empty[g] = 0
                d["SInput"][(g, 2)] = d["CD"][(cid, g)]
        self.calc_score()
        self.get_scores()
        self.calc_budget()

    def budget_cell(self, r, c):  # GetBudgetDataFromEditor: a 4-byte float
        return f32(self.num(self.b, r, c))

    def calc_score(self):
        d = self.d
        for g in GROUPS:
            r = score_row(g)
            s0 = self.num(self.s, r, 2)
            if d["BudgetScoreID"] != 0:
                s = s0 if self.score_empty[g] else self.num(self.s, r, 1)
            else:
                if g == 2:
                    U = 0.0
                    for b in ITEMS:
                        p = self.budget_cell(budget_row(b), 2)
                        U += p if p != 0 else self.budget_cell(budget_row(b), 1)
                    C, I = self.budget_cell(1, 1), self.budget_cell(1, 4)
                else:
                    U = C = I = 0.0
                    for b in GROUP_BUDGETS[g]:
                        rb = budget_row(b)
                        cb, pb = self.budget_cell(rb, 1), self.budget_cell(rb, 2)
                        C += cb
                        I += self.budget_cell(rb, 4)
                        U += pb if pb != 0 else cb
                D = I - C
                f = max((U - C) / D, 0.0) if D > 0 else 0.0  # no gap to close: the initial score stays
                s = s0 + (100 - s0) * f
            s = f32(s)
            a = f32(s - (s - s0) / PAC_GROUPS[g]) if g in PAC_GROUPS and d["PACID"] == 0 else s
            self.s[(r, 3)] = cell(100.0 if a > 100 else a if a >= 0 else 0.0)
            c2, c3 = self.num(self.s, r, 2), self.num(self.s, r, 3)
            self.s[(r, 4)] = cell((c3 / c2 - 1) * 100 if c2 != 0 else 0.0)

    def edit_score(self, g, text):
        r = score_row(g)
        self.score_empty[g] = 1 if text == "" else 0
        self.s[(r, 1)] = None if text == "" else cell(float(text))
        self.calc_score()
        self.get_scores()
        self.calc_budget()

    def page_change(self):
        self.get_scores()
        self.calc_budget()
        self.calc_score()

    def charts(self, t):
        d = self.d
        c = f32(d["PAC25"][t]) if d["BudgetScoreID"] == 0 and d["PACID"] == 0 else 0.0
        m = d["E"][82]
        g = f32(m - c)
        e = self.estimate(t)
        self.revised = e.revised
        R = f32(e.mmr)
        M = f32(m - f32(g - f32(f32(R / m) * g)))
        N = d["Births"][t]
        D0, D1 = f32(N * m / 100000), f32(N * M / 100000)
        return {1: D1, 2: D0, 3: m, 4: M, 5: f32(25 * D1), 6: f32(25 * D0)}

    def poe(self, ident, bnid):
        if bnid == 2:
            z = self.revised
        else:
            z = {g: self.num(self.s, score_row(g), 2) for g in GROUPS}
        parts = {7: [7, 8], 8: [9, 10, 11, 12], 9: [13, 14], 10: [15, 16], 11: rng(17, 24)}
        gs = [ident] if ident <= 6 else parts[ident]
        return f32(sum(z[g] for g in gs) / len(gs))


# ---- the case ----------------------------------------------------------------------------------------------
RUNS = {
    1: dict(mode=0, eq=3, pac=0, country=0, mnpi=26, m=96.5, se2=412.5, weight=37.5, skilled=61.75, F=3, L=10),
    2: dict(mode=1, eq=6, pac=0, country=41, mnpi=8, m=61.25, se2=250.75, weight=62.5, skilled=38.5, F=1, L=12),
    3: dict(mode=0, eq=6, pac=1, country=0, mnpi=45, m=131.5, se2=890.0, weight=45.0, skilled=72.25, F=5, L=9),
}
# The steps of each run after the display opened: (step, argument(s)); "page" is a page change, after which
# everything is taken as phase 1, 2, ...
STEPS = {
    1: [("year", 6), ("budget", 5, ""), ("budget", 6, ""), ("budget", 9, ""), ("budget", 10, ""),
        ("budget", 16, ""), ("budget", 19, ""), ("page",),
        ("scenario", 19), ("page",),
        ("budget", 11, "37.5"), ("page",),
        ("scenario", 1), ("page",),
        ("budget", 3, ""), ("budget", 4, ""), ("budget", 7, ""), ("budget", 8, ""), ("budget", 11, ""),
        ("budget", 13, ""), ("budget", 14, ""), ("budget", 15, ""), ("budget", 20, ""), ("page",)],
    2: [("score", 3, ""), ("score", 7, "120"), ("score", 12, "-5"), ("score", 18, ""), ("score", 21, "63.25"),
        ("page",),
        ("country", 9), ("page",),
        ("country", 0), ("page",)],
    3: [("year", 7), ("budget", 2, ""), ("budget", 9, ""), ("budget", 12, ""), ("budget", 17, ""),
        ("budget", 18, ""), ("budget", 21, ""), ("page",),
        ("scenario", 0), ("page",),
        ("budget", 20, "0"), ("page",)],
}
STEP_CODES = {"year": 1, "budget": 2, "score": 3, "scenario": 4, "country": 5, "page": 6}
# The estimate alone: (BudgetScoreID, EquationNum, empty budget items, empty score groups, year of the
# intermediate values).
ALL_ITEMS = list(ITEMS)
CASES = {
    1: (0, 3, [5, 6, 9, 11, 16, 19], [], 6),
    2: (0, 6, [2, 3, 7, 8, 10, 12, 13, 14, 15, 17, 18, 20, 21], [], 11),
    3: (1, 3, [4], [2, 5, 8, 11, 14, 17, 20, 23], 2),
    4: (1, 6, [], [1, 3, 4, 6, 9, 12, 13, 16, 19, 22, 24], 9),
    5: (0, 3, ALL_ITEMS, [], 4),
}


def make_data(V):
    """The inputs of run V (a dict of the data object's fields)."""
    cfg = RUNS[V]
    d = {"Scaler": 1000.0, "BudgetScoreID": cfg["mode"], "EquationNum": cfg["eq"], "PACID": cfg["pac"],
         "CountryID": cfg["country"], "MNPICountryID": cfg["mnpi"], "ScenarioID": 0,
         "FYSPID": cfg["F"] - 1, "LYSPID": cfg["L"] - 1}
    # The country's published MNPI items (row MNPICountryID + 1); 82..86 of the published row are not read.
    S = {i: 6 + (i * 37 + V * 23) % 85 + ((i * 3 + V) % 8) / 8 for i in rng(1, 81)}
    for i, v in zip(rng(71, 75), (22.5, 31.25, 18.75, 40.125, 27.5)):  # group 4 low enough to fall below 0
        S[i] = v
    S.update({82: 777, 83: 11, 84: 22, 85: 33, 86: 44})
    d["S"] = S
    E = {i: min(99.5, max(0.5, S[i] + ((i * 5 + V) % 13 - 6) * 0.5)) for i in rng(1, 81)}
    E.update({82: cfg["m"], 83: 23.5, 84: cfg["se2"], 85: cfg["weight"], 86: cfg["skilled"]})
    d["E"] = E
    # The ideal mother-baby package (currency units): every cell different, those the ideal budgets are
    # made of large enough for every item to have a gap.
    M = {k: 40000 + (k * 7919) % 9973 * 37 for k in rng(1, 150)}
    M.update({86: 2400000, 89: 2100000, 91: 1900000, 97: 2600000, 107: 2200000, 109: 2300000,
              96: 1200000, 98: 900000, 105: 1100000, 108: 800000, 110: 1000000})
    M[95] = M[76] + 1350000
    d["MBP"] = M
    # Current budgets: a share of the ideal that differs by item (items 17..21 after those they deduct).
    d["Curr"] = {b: 0 for b in ITEMS}
    d["P"], d["STemp"] = {}, {}
    share = {b: 0.15 + (b * 7 + V * 3) % 11 * 0.05 for b in ITEMS}
    if V == 1:
        share[10] = 0.06
    no_items, no_groups = {i: 1 for i in ITEMS}, {g: 1 for g in GROUPS}
    ideal = Estimate(d, 1, no_items, no_groups).ideal
    for b in range(2, 17):
        d["Curr"][b] = round(share[b] * ideal[b] * d["Scaler"])
    if V == 3:
        d["Curr"][9] = M[78]  # already at its ideal budget
    ideal = Estimate(d, 1, no_items, no_groups).ideal
    for b in range(17, 22):
        d["Curr"][b] = round(share[b] * ideal[b] * d["Scaler"])
    e = Estimate(d, 1, no_items, no_groups)
    for b in ITEMS:
        assert e.ideal[b] > e.curr[b] or (V == 3 and b == 9), b
    # Proposed annual budgets: the share of the gap closed differs by item and year; item 3 passes its ideal
    # from year 6, item 4 falls far below its current budget every other year, items 8 and 12 (run 1) every
    # third year, and item 14 is once a negative amount.
    P = {}
    for t in rng(1, T):
        for b in ITEMS:
            phi = -0.25 + 0.09 * t + 0.04 * ((b * 5 + t * 3 + V) % 7)
            if b == 3:
                phi = 0.3 + 0.13 * t
            elif b == 4:
                phi = -0.95 if (t + V) % 2 == 1 else 0.35 + 0.02 * t
            elif b in (8, 12) and V == 1 and t % 3 == 0:
                phi = -0.7
            P[(t, b)] = float(round(d["Curr"][b] + (e.ideal[b] * d["Scaler"] - d["Curr"][b]) * phi))
    P[({1: 6, 2: 12, 3: 7}[V], 14)] = -5000.0
    d["P"] = P
    # Score inputs: column 3 is the new score of score mode (one above 100, one below 0); the others differ.
    init = e.initial
    d["STemp"] = {}
    d["SInput"] = {}
    for g in GROUPS:
        target = {7: 120.0, 12: -5.0}.get(g, round(init[g] + ((g * 7 + V) % 9 - 3) * 2.75, 3))
        for c, v in ((1, target + 1.5), (2, 33.25), (3, target), (4, 0.5 * g)):
            d["STemp"][(g, c)] = f32(v)
            d["SInput"][(g, c)] = 0.0
    d["ScoreIsEmpty"] = {g: 0 for g in GROUPS}
    # Reference-country profiles of the countries the steps choose.
    d["CD"] = {}
    for cid in (18, 41, 9):
        for g in GROUPS:
            d["CD"][(cid, g)] = 10 + (g * 13 + cid * 7) % 77 + 0.25 * (g % 4)
    # Births and the post-abortion-care output 25 (family planning), different every year.
    d["Births"] = {t: float(812345 + 13579 * t + (t * t * 977) % 5003 + 1000 * V) for t in rng(1, T)}
    d["PAC25"] = {t: 4.25 + 0.75 * t + V for t in rng(1, T)}
    return d


def main():
    V = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    d = make_data(V)
    out = []

    def put(*args):
        out.append(line(*args))

    c = d["MNPICountryID"] + 1
    # ---- inputs
    for name in ("Scaler", "BudgetScoreID", "EquationNum", "PACID", "CountryID", "MNPICountryID", "ScenarioID",
                 "FYSPID", "LYSPID"):
        put("set", name, d[name])
    for i in rng(1, 86):
        put("set", "MNPI99Data", c, i, d["S"][i])
    for i in rng(1, 86):
        put("set", "MNPIMMRSEEditData", i, d["E"][i])
    for k in rng(1, 150):
        put("set", "SM_MBPDataArray", k, d["MBP"][k])
    for b in ITEMS:
        put("set", "CurrPropBudget", b, d["Curr"][b])
    for t in rng(1, T):
        for b in ITEMS:
            put("set", "PropAnnBudInput", t, b, d["P"][(t, b)])
    for g in GROUPS:
        for col in (1, 2, 3, 4):
            put("set", "ScoreInputTemp", g, col, d["STemp"][(g, col)])
    for (cid, g), v in sorted(d["CD"].items()):
        put("set", "CountryData", cid, g, v)
    for t in rng(1, T):
        put("set", "Births", t, d["Births"][t])
        put("set", "PACOutput25", t, d["PAC25"][t])
    for k, (mode, eq, bempty, sempty, _) in CASES.items():
        put("set", "CaseMode", k, mode)
        put("set", "CaseEquation", k, eq)
        for b in bempty:
            put("set", "CaseBudgetEmpty", k, b, 1)
        for g in sempty:
            put("set", "CaseScoreEmpty", k, g, 1)
    for n, step in enumerate(STEPS[V], 1):
        code = STEP_CODES[step[0]]
        arg = step[1] if len(step) > 1 else 0
        if step[0] in ("budget", "score"):
            text = step[2]
            put("set", "StepBlank", n, 1 if text == "" else 0)
            put("set", "StepValue", n, float(text) if text != "" else 0)
        put("set", "Step", n, code, arg)

    # ---- the estimate alone
    base = dict(d)
    for k, (mode, eq, bempty, sempty, year) in CASES.items():
        dk = dict(base, BudgetScoreID=mode, EquationNum=eq)
        be, se = {b: 1 for b in bempty}, {g: 1 for g in sempty}
        for t in rng(1, T):
            e = Estimate(dk, t, be, se)
            put("expect", "EstMMR", k, t, e.mmr)
            for g in GROUPS:
                put("expect", "EstRevised", k, t, g, e.revised[g])
            if t == year:
                for b in ITEMS:
                    put("expect", "EstGap", k, t, b, e.gap[b])
                for i in rng(1, 81):
                    put("expect", "EstMNPI", k, t, i, e.mnpi[i])
                for g in GROUPS:
                    put("expect", "EstTarget", k, t, g, e.target[g])
        if k == 1:
            for b in ITEMS:
                put("expect", "EstCurrBudget", b, e.curr[b])
                put("expect", "EstIdeal", b, e.ideal[b])
            for g in GROUPS:
                put("expect", "EstInitial", g, e.initial[g])
                put("expect", "SM_MNPIConvScoreData", g, c, e.conv[g])

    # ---- the display
    disp = Display(d)
    cy = d["LYSPID"] + 1  # the year box shows the plan's last year
    disp.create_budget(cy)
    disp.calc_budget()
    disp.set_year(cy)
    disp.create_score()
    phase = 0
    for step in STEPS[V]:
        kind = step[0]
        if kind == "year":
            disp.set_year(step[1])
        elif kind == "budget":
            disp.edit_budget(step[1], step[2])
        elif kind == "score":
            disp.edit_score(step[1], step[2])
        elif kind == "scenario":
            disp.scenario(step[1])
        elif kind == "country":
            disp.set_country(step[1])
        elif kind == "page":
            disp.page_change()
            phase += 1
            for r in rng(1, 24):
                if r in (7, 14, 19):
                    continue
                for col in (1, 2, 3, 4):
                    put("expect", "Budget", phase, r, col, disp.num(disp.b, r, col))
                for col in (2, 3):
                    put("expect", "BudgetBlank", phase, r, col, 1 if disp.b.get((r, col)) is None else 0)
            for i in ITEMS:
                put("expect", "BudgetEmpty", phase, i, disp.budget_empty[i])
                put("expect", "RevBudgetEmpty", phase, i, disp.rev_empty[i])
            for g in GROUPS:
                r = score_row(g)
                for col in (1, 2, 3, 4):
                    put("expect", "Score", phase, r, col, disp.num(disp.s, r, col))
                put("expect", "ScoreBlank", phase, r, 1, 1 if disp.s.get((r, 1)) is None else 0)
                put("expect", "ScoreEmpty", phase, g, disp.score_empty[g])
                put("expect", "Revised", phase, g, disp.revised[g])
                put("expect", "Initial", phase, g, disp.initial[g])
                put("expect", "StoredScore", phase, g, 3, d["STemp"][(g, 3)])
                put("expect", "ProfileScore", phase, g, 2, d["SInput"][(g, 2)])
            for t in rng(1, T):
                for b in ITEMS:
                    put("expect", "Proposed", phase, t, b, d["P"][(t, b)])
            for ident in rng(1, 11):
                for bnid in (1, 2):
                    put("expect", "POE", phase, ident, bnid, disp.poe(ident, bnid))
            for t in rng(1, T):
                values = disp.charts(t)
                for chart in rng(1, 6):
                    put("expect", "Chart", phase, t, chart, values[chart])

    print(f"# safe-motherhood reference, run {V}: python3 sm_reference.py {V}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
