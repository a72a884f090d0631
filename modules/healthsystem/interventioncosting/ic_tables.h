#pragma once
// The six shipped default tables of intervention costing ("IC/" in the program folder), read into a new
// data object before the projection's own files: the drug and supply prices, the population in need by
// country, the ingredients, staff time, visits and hospital days of each intervention, and the share of
// each intervention delivered at each delivery-channel level. Interventions are found by their master id
// in the projection's intervention list; lines of interventions the list does not hold are passed over.
//
// Every reader takes the folder the tables lie in (empty: "IC" of the program folder). A missing table
// raises plat::EInOutError, a field that is not a number plat::EConvertError (except the incidence
// values, which read as 0), a master id or staff type above 255 or an ingredient number outside 1..185
// plat::ERangeError.

#include <string>

void ReadICDrugSupplyPricesDB(int p, const std::string& folder = {});
// The population in need of the country's line (the first one carrying its code); a country that no
// line carries leaves every population in need at 0. Records where the values came from (the line's own,
// its regional model country's, none) in the data's needDefaults.
void ReadICIncidenceDB(int p, int country, const std::string& folder = {});
// Needs the price table: an ingredient whose master id the table lacks gets ingredient number 0.
void ReadICIVIngredientsDB(int p, const std::string& folder = {});
void ReadICPersonnelPerCaseDB(int p, const std::string& folder = {});
void ReadICVisitsHospitalDaysDB(int p, const std::string& folder = {});
void ReadICDelivChanCoverageDefDB(int p, const std::string& folder = {});
// All six in their order; afterwards every intervention has an ingredient and a staff list.
void ReadICDefaultTables(int p, int country, const std::string& folder = {});
