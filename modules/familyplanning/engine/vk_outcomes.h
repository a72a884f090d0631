#pragma once
// The last steps of the family-planning projection, run after users, pregnancies and abortions: maternal
// deaths and the treatment of abortion complications (post-abortion care), births at risk and childhood
// mortality as prevalence changes (child survival), and doses of emergency contraception. Each writes only
// its own results.
//
// Post-abortion-care inputs In(i, y) = PACInputs: 1 percent of abortions that are legal, 2 percent of
// illegal abortions needing treatment, 4 maternal mortality ratio per 100,000 births, 5 percent of maternal
// deaths due to abortion, 6 relative risk of untreated versus treated abortions, 7 annual expenditure,
// 8 cost per complication treated, 9 cost of counselling per case (items 2, 4, 5 and 6 of the first year).

// Nothing when abortion rates are entered (the results keep their values).
void CalcVKPostAbortionCare(int p);
void CalcVKChildSurvival(int p);
void CalcVKECOutputs(int p);
