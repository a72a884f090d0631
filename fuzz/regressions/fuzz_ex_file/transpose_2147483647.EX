Extract data file
Version =  1.20
DataList Selection
0
FormExcel Selection
0
Transpose Selection
2147483647
Number of Chosen Projections
2
Chosen Projections
A.PJN
B.PJN

Number of Selected Indicators
2

Selected Indicators

ModId, SecId, IndId = 1,1,8
Region       = 0,0
Sex          = 0,0
Method       = 

ModId, SecId, IndId = 3,2,4
Region       = 0,0
Sex          = 0,0
Method       = 1,3,
