Extract data file
Version =  1.20
DataList Selection
0
FormExcel Selection
0
Transpose Selection
1
Number of Chosen Projections
2
Chosen Projections
A.PJN
B.P