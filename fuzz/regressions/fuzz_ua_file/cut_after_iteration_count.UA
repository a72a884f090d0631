Uncertainty Analysis data file
Version =  1.60
First year
2000
Last year
2005
Prevalence File
No File Selected
Projection Valid
1
Process Time of Last Calc

Distribution of HIV Uncertainty Analysis
              0.0500               0.3100 
              0.0100               0.3600 

              0.0500               0.6200 
              0.5300               0.7200 

Transmission Rate Uncertainty Analysis
              0.0500 
HIV Total Fertility Rate Uncertainty Analysis
              0.0000               0.2000 
              0.0000               0.2000 
Cotrimoxazole per Number Infected Uncertainty Analysis
              0.0000               0.1000 
Adult survival on ART, first year
              0.0000               0.0800 
Adult survival on ART, subsequent years
              0.0000               0.0800 
Child survival on ART, under 1 year old
              0.0000               0.0800 
Child survival on ART, over 1 year old, first year on ART:
              0.0000               0.0800 
Child survival on ART, over 1 year old, subsequent years on ART
              0.0000               0.0800 
HIV to Sex Ratio Uncertainty Analysis
              1.0000               0.0500 
Confidence Interval
95
Number of Iterations
3
