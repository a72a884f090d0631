#!/usr/bin/env python3
"""Reference values of the AIDS-impact costs of caring for adults with HIV, for zr_costs_reference_test.cpp.

Seven years over an epidemic whose need for treatment falls: the demography's first-line need, second-line
patients, new need and AIDS deaths by sex and two adult age groups (20-24 and 40-44), a population scaler of
1.25, first-line ART entered as a percentage of need in some years and as a number in others, second-line ART
taken from the patients in some years and entered as a number in others, so that the adults on first-line
ART, and on ART of either line, fall in some years (years 3, 5 and 7) and rise in others. The TB cases of
some years exceed those in need of treatment (of both sexes or of one). Every cost input differs by year.

Computed here in double precision straight from the rules of the costs:

- adults on first-line ART: the percentage of the first-line need of the sex, or the number split by the
  sexes' shares of that need; on second-line ART: the patients of the sex, or the number split by their
  shares; in need: first-line need plus second-line patients, scaled; new need and AIDS deaths scaled;
- new patients: this year's adults on treatment less last year's (the first year: all of them), never fewer
  than 0; the share of the new first-line patients with TB: TB cases over those in need, at most 1;
- the eleven costs, of both sexes and of each sex.

    python3 zr_costs_reference.py > zr_costs_reference.txt
"""

YEARS = range(1, 8)
GROUPS = (5, 9)
SCALER = 1.25

NEED_BASE = {(1, 5): 400, (1, 9): 250, (2, 5): 520, (2, 9): 310}
SL_BASE = {(1, 5): 20, (1, 9): 12, (2, 5): 30, (2, 9): 16}
NEW_BASE = {(1, 5): 60, (1, 9): 35, (2, 5): 80, (2, 9): 41}
DEATH_BASE = {(1, 5): 14, (1, 9): 9, (2, 5): 17, (2, 9): 11}
NEED_TREND = [1.0, 0.96, 0.9, 0.82, 0.75, 0.7, 0.72]
SL_TREND = [1.0, 1.1, 1.2, 1.3, 1.25, 1.4, 1.5]

# First-line ART: (percentage?, value); second-line: (from the patients?, number).
FIRST_LINE = [(True, 60), (True, 75), (True, 70), (False, 700), (False, 500), (True, 80), (True, 10)]
SECOND_LINE = [(True, 0), (True, 0), (True, 0), (False, 90), (False, 40), (True, 0), (False, 0)]
TB_CASES = [300, 2400, 2500, 1700, 3000, 800, 5000]

COSTS = ['FirstLineARTDrugs', 'SecondLineARTDrugs', 'AdditARTDrugCostsTBmale', 'AdditARTDrugCostsTBfemale',
         'LabCostsARTTr', 'DrugLabCostsTrInf', 'CotrimProphylaxis', 'TBProphylaxis', 'NutritionSuppSixMo',
         'CostPerInpatientDay', 'CostPerOutpatientDay', 'ARTinpatientDays', 'ARToutpatientDays',
         'OItreatmentInpatientDays', 'OItreatmentOutpatientDays']


def cost_input(k, y):
    # Whole numbers and halves: held exactly by a 4-byte float.
    return 40 + 13 * k + 3 * y + (y % 3) * 0.5 + (k % 4) * 7


lines = []


def put(kind, field, idx, value):
    lines.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), value))


need_fl, on_sl, new_need, deaths = {}, {}, {}, {}
for y in YEARS:
    for g in GROUPS:
        for s in (1, 2):
            need_fl[y, s, g] = round(NEED_BASE[s, g] * NEED_TREND[y - 1])
            on_sl[y, s, g] = round(SL_BASE[s, g] * SL_TREND[y - 1])
            new_need[y, s, g] = round(NEW_BASE[s, g] * NEED_TREND[y - 1])
            deaths[y, s, g] = round(DEATH_BASE[s, g] * NEED_TREND[y - 1])
        for table in (need_fl, on_sl, new_need, deaths):
            table[y, 0, g] = table[y, 1, g] + table[y, 2, g]
        for s in (0, 1, 2):
            put('set', 'NeedFL', (y, s, g), need_fl[y, s, g])
            put('set', 'OnSL', (y, s, g), on_sl[y, s, g])
            put('set', 'NewlyNeedFL', (y, s, g), new_need[y, s, g])
            put('set', 'AIDSDeaths', (y, g, s), deaths[y, s, g])
    percent, value = FIRST_LINE[y - 1]
    put('set', 'HAARTPerNum', (y,), 1 if percent else 0)
    put('set', 'HAART', (y,), value)
    patients, number = SECOND_LINE[y - 1]
    put('set', 'HAART2ndlinePerNum', (y,), 1 if patients else 0)
    put('set', 'HAART2ndline', (y,), number)
    put('set', 'TBcases', (y,), TB_CASES[y - 1])
    for k, name in enumerate(COSTS):
        put('set', name, (y,), cost_input(k, y))
put('set', 'Scaler', (0,), SCALER)


def total(table, y, s):
    return sum(table[y, s, g] for g in GROUPS)


def on_fl(y, s):
    percent, value = FIRST_LINE[y - 1]
    need = [total(need_fl, y, 1) + total(need_fl, y, 2), total(need_fl, y, 1), total(need_fl, y, 2)]
    if percent:
        return value / 100 * need[s]
    return 0 if need[0] == 0 else value * need[s] / need[0]


def on_second(y, s):
    patients, number = SECOND_LINE[y - 1]
    on = [total(on_sl, y, 1) + total(on_sl, y, 2), total(on_sl, y, 1), total(on_sl, y, 2)]
    if patients:
        return on[s]
    return 0 if on[0] == 0 else number * on[s] / on[0]


def on_art(y, s):
    return on_fl(y, s) + on_second(y, s)


def need(y, s):
    return (total(need_fl, y, s) + total(on_sl, y, s)) * SCALER


def newly_needing(y, s):
    return total(new_need, y, s) * SCALER


def aids_deaths(y, s):
    return total(deaths, y, s) * SCALER


def new_patients(count, y, s):
    fresh = count(y, s) - count(y - 1, s) if y > 1 else count(y, s)
    return max(0.0, fresh)


def c(name, y):
    return cost_input(COSTS.index(name), y)


def oi_treated(y, s):
    return newly_needing(y, 0) * (1 - 0.5 * on_art(y, 0) / need(y, 0)) + aids_deaths(y, s)


def art_care(y):
    return c('CostPerInpatientDay', y) * c('ARTinpatientDays', y) + \
        c('CostPerOutpatientDay', y) * c('ARToutpatientDays', y)


def oi_care(y):
    return c('CostPerInpatientDay', y) * c('OItreatmentInpatientDays', y) + \
        c('CostPerOutpatientDay', y) * c('OItreatmentOutpatientDays', y)


def tb_drugs(y, s):
    if need(y, 0) == 0 or need(y, s) == 0:
        return 0.0
    share = min(1.0, TB_CASES[y - 1] / need(y, s))
    return share * (c('AdditARTDrugCostsTBmale', y) + c('AdditARTDrugCostsTBfemale', y)) / 2 * \
        new_patients(on_fl, y, s)


COST_OF = {
    143: lambda y, s: on_fl(y, s) * c('FirstLineARTDrugs', y),
    144: lambda y, s: on_second(y, s) * c('SecondLineARTDrugs', y),
    145: tb_drugs,
    146: lambda y, s: on_art(y, 0) * c('LabCostsARTTr', y),
    147: lambda y, s: 0.0 if need(y, s) == 0 else oi_treated(y, s) * c('DrugLabCostsTrInf', y),
    148: lambda y, s: max(0.0, (need(y, s) - on_art(y, s)) * c('CotrimProphylaxis', y)),
    149: lambda y, s: max(0.0, (need(y, s) - on_art(y, s)) * c('TBProphylaxis', y)),
    150: lambda y, s: new_patients(on_art, y, s) * c('NutritionSuppSixMo', y),
    151: lambda y, s: on_fl(y, s) * art_care(y),
    152: lambda y, s: on_second(y, 0) * art_care(y),
    153: lambda y, s: oi_treated(y, 0) * oi_care(y) if need(y, 0) > 0 else 0.0,
}

# Not a quiet case: the adults on treatment fall in some years; in a year when they rise, TB cases exceed
# those in need of both sexes, and in another those of one sex only.
assert any(on_fl(y, 0) < on_fl(y - 1, 0) for y in YEARS if y > 1)
assert any(on_art(y, 0) < on_art(y - 1, 0) for y in YEARS if y > 1)
assert any(TB_CASES[y - 1] > need(y, 0) and on_fl(y, 0) > on_fl(y - 1, 0) for y in YEARS if y > 1)
assert any(need(y, 1) < TB_CASES[y - 1] <= need(y, 0) and on_fl(y, 1) > on_fl(y - 1, 1) for y in YEARS if y > 1)

for y in YEARS:
    for cost_id, cost in COST_OF.items():
        for s in (0, 1, 2):
            value = cost(y, s)
            assert value >= 0, (cost_id, y, s, value)
            put('expect', 'Cost', (cost_id, s, y), value)

print('# Made by zr_costs_reference.py; do not edit by hand.')
print('\n'.join(lines))
