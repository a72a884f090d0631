#!/usr/bin/env python3
"""Reference values of the allocation display's calculations, for jy_reference_test.cpp.

One projection of twelve years (2000..2011) with family planning, safe motherhood and allocation. Family
planning's costs (by method and source, only the methods in use and the sources counted adding up), married
women, births and prevalence change every year; the safe-motherhood inputs are those of run 1 of
modules/safemotherhood/sheets/tests/reference/sm_reference.py (current MMR 96.5, where both models of the
estimate's blend weigh), whose estimate this script takes. Eight runs, one path of the formulas each:

    1  unmet-need goal, one need: goal prevalence and unmet-need reduction inside their bounds; plan 3..9
    2  wanted-fertility goal with the need option on (needs are told apart only for the unmet-need and the
       prevalence goal, so the total is written): goal prevalence capped at 85, the gap reduction capped at
       100; the new post-abortion-care expenditure 0 (it takes the current one); post-abortion care part of
       safe motherhood; a plan of one year
    3  unmet-need goal, two needs: goal prevalence below the first year's, a negative reduction; a plan over
       every year; a smaller safe-motherhood budget
    4  TFR goal, one need: the new family-planning expenditure 0 (it takes the current cost); plan 2..6
    5  wanted-fertility goal, one need: a goal TFR above the first year's, the gap reduction floored at 0;
       post-abortion care part of safe motherhood; plan 4..11
    6  unmet-need goal, one need: no cost of a counted method and source in the first year: no expenditure
       buys a goal there, so none is written (and no unmet-need reduction follows); plan 3..9
    7  unmet-need goal, two needs: the reduction capped at 100; plan 6..12
    8  prevalence goal, two needs (no other series is written); plan 2..11

The steps are those of the three expenditure chains (each runs when its new expenditure is typed), without
the recalculations of family planning and safe motherhood between them: the current expenditures (a new one of exactly 0 takes the current
one), the proposed safe-motherhood budgets over the plan and the MMR and maternal deaths of every year, the
family-planning goals of the goal type with their paths, and the post-abortion-care path. Every value stored
is a 4-byte float; a number written into a cell of the sheet keeps 5 decimals.

    python3 jy_reference.py 1 > jy_reference_1.txt   (and so on to 8)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "../../../sheets/tests/reference"))
import sm_reference as smr  # noqa: E402

N = 12
YEARS = range(1, N + 1)
ITEMS = range(2, 22)

f32, cell = smr.f32, smr.cell


# goal, need option, the goal prevalence the new FP expenditure is to buy at the final year's cost per user
# (None: 0 typed), new PAC expenditure (0: takes the current), SM budget ratio, PACID, plan F..L, equation set
RUNS = {
    1: dict(goal=1, need=0, fp=37, pac=41250.5, sm=1.37, pacid=0, F=3, L=9, eq=3),
    2: dict(goal=2, need=1, fp=93, pac=0, sm=1.12, pacid=1, F=5, L=5, eq=6),
    3: dict(goal=1, need=1, fp=15, pac=19000, sm=0.8, pacid=0, F=1, L=12, eq=3),
    4: dict(goal=4, need=0, fp=None, pac=33333.25, sm=1.55, pacid=0, F=2, L=6, eq=6),
    5: dict(goal=2, need=0, fp=18, pac=28000, sm=1.21, pacid=1, F=4, L=11, eq=3),
    6: dict(goal=1, need=0, fp=30, pac=30000, sm=1.4, pacid=0, F=3, L=9, eq=3),
    7: dict(goal=1, need=1, fp=0, pac=36000, sm=1.9, pacid=0, F=6, L=12, eq=6),
    8: dict(goal=3, need=1, fp=44, pac=29500, sm=1.05, pacid=0, F=2, L=11, eq=3),
}
IN_USE = [0, 1, 2, 3, 5, 8, 9, 12]  # method 0 is never counted, only 1..14
COSTED = [0, 1, 2, 3, 4, 5, 8, 9, 12, 14]
SOURCES = 3  # sources 1..3 are counted; 0 and 4 are not
COST_YEARS = [1, 2, N - 1, N]


def main():
    W = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    cfg = RUNS[W]
    out = []

    def put(*args):
        out.append(smr.line(*args))

    # ---- family planning
    cost = {}
    for m in COSTED:
        for s in range(0, SOURCES + 2):
            for y in COST_YEARS:
                v = 1000 + (m * 131 + s * 71 + y * 29 + W * 17) % 397 * 13.5
                if W == 6 and y == 1 and m in IN_USE and m >= 1 and 1 <= s <= SOURCES:
                    v = 0.0
                cost[(m, s, y)] = v
    prev = {(n, y): [24.5, 11.0, 13.5][n] + [1.25, 0.5, 0.75][n] * y + (y * 7 % 5) * 0.3 + W * 0.5
            for n in range(3) for y in YEARS}
    mwra = {y: 1200000.0 + 23456 * y + (y * y * 331 % 7919) for y in YEARS}
    unmet = {(n, y): [18.25, 9.5, 8.75][n] + y * 0.75 for n in range(3) for y in (1, 2)}
    if W == 7:
        unmet[(0, 1)] = 4.5
    if W == 6:
        unmet[(0, 1)] = 0.0
    unr = {(n, y): 3 + n + 0.5 * y for n in range(3) for y in YEARS}
    tfr = {y: 5.2 - 0.08 * y + (y % 3) * 0.01 for y in YEARS}
    wanted = 3.4 if W != 2 else 4.9
    eff = {(n, y): 0.82 + 0.01 * y + 0.003 * n for n in range(3) for y in YEARS}
    tfrdiff = {y: 1.5 + 0.25 * y for y in YEARS}
    pacexp = {y: 25000.0 + 1750 * y for y in YEARS}
    pac25 = {y: 3.5 + 0.6 * y + W for y in YEARS}
    births = {y: 650000.0 + 9876 * y + (y * y * 613 % 4001) for y in YEARS}
    # every input is a 4-byte float
    for table in (cost, prev, mwra, unmet, unr, tfr, eff, tfrdiff, pacexp, pac25, births):
        for k in table:
            table[k] = f32(table[k])
    wanted = f32(wanted)

    def total_cost(y):
        return f32(sum(cost.get((m, s, y), 0.0) for m in IN_USE if m >= 1 for s in range(1, SOURCES + 1)))

    # ---- safe motherhood
    d = smr.make_data(1)
    d.update(BudgetScoreID=0, EquationNum=cfg["eq"], PACID=cfg["pacid"], FYSPID=cfg["F"] - 1,
             LYSPID=cfg["L"] - 1)
    d["P"] = {(t, b): 0.0 for t in YEARS for b in ITEMS}
    c = d["MNPICountryID"] + 1
    total_sm = f32(sum(d["Curr"][b] for b in ITEMS))

    # ---- the sheet: stored new expenditures, then the current ones
    CN = total_cost(N)
    new_fp = 0.0 if cfg["fp"] is None else round(cfg["fp"] * CN / prev[(0, N)], 2)
    if W == 7:  # the goal 12 points above the first year's prevalence
        new_fp = round((prev[(0, 1)] + 12) * CN / prev[(0, N)], 2)
    inputs = {(1, 1): 7.0, (2, 1): 8.0, (3, 1): 9.0, (1, 2): new_fp, (2, 2): cfg["pac"],
              (3, 2): round(cfg["sm"] * total_sm, 2)}
    sheet = {k: cell(f32(v)) for k, v in inputs.items()}
    sheet[(1, 1)] = cell(total_cost(1))
    sheet[(2, 1)] = cell(pacexp[1])
    sheet[(3, 1)] = cell(total_sm)
    for r in (1, 2, 3):
        if sheet[(r, 2)] == 0:
            sheet[(r, 2)] = sheet[(r, 1)]

    def interpolate(series, V, S, k0):
        for k in range(k0, N + 1):
            series[k] = f32(V if N == k0 else S + (V - S) * (k - k0) / (N - k0))

    # the proposed safe-motherhood budgets
    F, L = cfg["F"], cfg["L"]
    ratio = sheet[(3, 2)] / total_sm
    for i in ITEMS:
        s = f32(d["Curr"][i])
        e = s * ratio
        for y in range(F, L + 1):
            d["P"][(y, i)] = f32(e if L == F else s + (e - s) * (y - F) / (L - F))
    # the MMR and maternal deaths of every year
    new_mmr, new_deaths, base_deaths = {}, {}, {}
    m = f32(d["E"][82])
    for y in range(F, L + 1):
        est = smr.Estimate(d, y, {}, {g: 1 for g in smr.GROUPS})
        new_mmr[y] = f32(est.mmr)
        b = pac25[y] if cfg["pacid"] == 0 else 0.0
        mb = f32(m - b)
        scaled = f32(new_mmr[y] / m * mb)
        k = f32(m - f32(mb - scaled))
        base_deaths[y] = f32(births[y] * m / 100000)
        new_deaths[y] = f32(births[y] * k / 100000)
    for y in YEARS:
        src = F if y < F else L if y > L else y
        for table in (new_mmr, new_deaths, base_deaths):
            table[y] = table[src]

    # the family-planning goals
    prev_s = {n: {y: prev[(n, y)] for y in YEARS} for n in range(3)}
    unr_s = {n: {y: unr[(n, y)] for y in YEARS} for n in range(3)}
    tfr_s = dict(tfr)
    tfrdiff_s = dict(tfrdiff)
    pac_s = dict(pacexp)
    wv = dict(JYNewVKExpenditure=f32(sheet[(1, 2)]), JYGoalPrevalence=0.0, JYGoalUnmetNeedReduction=0.0,
              JYTotalFecundity=0.0, JYGoalTFR=0.0, JYGoalTFRDifference=0.0)
    need = cfg["need"] == 1 and cfg["goal"] in (1, 3)  # needs are told apart for these goals only

    def con_prev():
        E = wv["JYNewVKExpenditure"]
        C1, CNy = total_cost(1), total_cost(N)
        P1, PN = prev_s[0][1], prev_s[0][N]
        W1, WN = mwra[1], mwra[N]
        if C1 == 0:
            return False  # refused: the goal would be 0 whatever the expenditure
        A = (E / C1) * P1 / (WN / W1)
        B = C1 / (W1 * P1)
        G = A * B / (CNy / (WN * PN))
        if G > 85:
            G = 85.0
        wv["JYGoalPrevalence"] = f32(G)
        if need:
            interpolate(prev_s[1], G, prev_s[1][1], 1)
            interpolate(prev_s[2], G, prev_s[2][1], 1)
        else:
            interpolate(prev_s[0], G, prev_s[0][1], 1)

    def unmet_reduction():
        U1 = unmet[(0, 1)]
        G, P1 = wv["JYGoalPrevalence"], prev_s[0][1]
        R = 0.0 if U1 * 100 == 0 else (G - P1) / U1 * 100
        if R > 100:
            R = 100.0
        wv["JYGoalUnmetNeedReduction"] = f32(R)
        if need:
            interpolate(unr_s[2], R, unr_s[2][2], 2)
            interpolate(unr_s[1], R, unr_s[1][2], 2)
        else:
            interpolate(unr_s[0], R, unr_s[0][2], 2)

    def goal_tfr():
        e1, eN = eff[(0, 1)], eff[(0, N)]
        T1, P1, G = tfr_s[1], prev_s[0][1], wv["JYGoalPrevalence"]
        wv["JYTotalFecundity"] = f32(T1 / (1 - P1 * 1.08 / 100 * e1))
        wv["JYGoalTFR"] = f32(wv["JYTotalFecundity"] * (1 - 1.06 * G / 100 * eN))
        interpolate(tfr_s, wv["JYGoalTFR"], T1, 1)

    def wanted_gap():
        T1 = tfr_s[1]
        D = (T1 - wv["JYGoalTFR"]) / (T1 - wanted) * 100
        if not D >= 0:
            D = 0.0
        if D > 100:
            D = 100.0
        wv["JYGoalTFRDifference"] = f32(D)
        interpolate(tfrdiff_s, D, tfrdiff_s[1], 1)

    chain = {1: [con_prev, unmet_reduction], 2: [con_prev, goal_tfr, wanted_gap], 3: [con_prev],
             4: [con_prev, goal_tfr]}[cfg["goal"]]
    for step in chain:
        if step() is False:
            break  # a refused goal leaves the goals after it unwritten too
    # the post-abortion-care path
    interpolate(pac_s, sheet[(2, 2)], pac_s[1], 1)

    # ---- inputs
    put("set", "Goal", cfg["goal"])
    put("set", "NeedOption", cfg["need"])
    put("set", "num_of_sources", SOURCES)
    for mth in range(0, 15):
        put("set", "Methods", mth, 1 if mth in IN_USE else 0)
    for (mth, s, y), v in sorted(cost.items()):
        put("set", "GrossCost", mth, s, y, v)
    for y in YEARS:
        for n in range(3):
            put("set", "prevalence", n, y, prev[(n, y)])
            put("set", "UnmetNeedReduction", n, y, unr[(n, y)])
            put("set", "AverageEffectiveness", n, y, eff[(n, y)])
        put("set", "MWRA", y, mwra[y])
        put("set", "TFR", y, tfr[y])
        put("set", "TFRdifference", y, tfrdiff[y])
        put("set", "PACExpenditure", y, pacexp[y])
        put("set", "PACOutput25", y, pac25[y])
        put("set", "Births", y, births[y])
    for (n, y), v in sorted(unmet.items()):
        put("set", "UnmetNeed", n, y, v)
    put("set", "WantedTFR", wanted)
    for (r, col), v in sorted(inputs.items()):
        put("set", "InputData", r, col, v)
    for name in ("Scaler", "BudgetScoreID", "EquationNum", "PACID", "MNPICountryID", "FYSPID", "LYSPID"):
        put("set", "SM" + name, d[name])
    for i in range(1, 82):
        put("set", "MNPI99Data", c, i, d["S"][i])
    for i in range(82, 87):
        put("set", "MNPIMMRSEEditData", i, d["E"][i])
    for k in range(1, 151):
        put("set", "SM_MBPDataArray", k, d["MBP"][k])
    for b in ITEMS:
        put("set", "CurrPropBudget", b, d["Curr"][b])

    # ---- results
    for (r, col), v in sorted(sheet.items()):
        put("expect", "Cell", r, col, v)
    for i, name in enumerate(("JYNewVKExpenditure", "JYGoalPrevalence", "JYGoalUnmetNeedReduction",
                              "JYTotalFecundity", "JYGoalTFR", "JYGoalTFRDifference"), 1):
        put("expect", "Working", i, wv[name])
    for y in YEARS:
        for n in range(3):
            put("expect", "prevalence", n, y, prev_s[n][y])
            put("expect", "UnmetNeedReduction", n, y, unr_s[n][y])
        put("expect", "TFR", y, tfr_s[y])
        put("expect", "TFRdifference", y, tfrdiff_s[y])
        put("expect", "PACExpenditure", y, pac_s[y])
        for b in ITEMS:
            put("expect", "PropAnnBudInput", y, b, d["P"][(y, b)])
        put("expect", "JYNewMMR", y, new_mmr[y])
        put("expect", "JYNewMatDeaths", y, new_deaths[y])
        put("expect", "JYBaseMatDeaths", y, base_deaths[y])
        for chart, v in ((1, tfr_s[y]), (2, prev_s[0][y]), (6, new_deaths[y]), (7, base_deaths[y]),
                         (8, new_mmr[y])):
            put("expect", "Chart", chart, y, v)

    print(f"# allocation reference, run {W}: python3 jy_reference.py {W}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
