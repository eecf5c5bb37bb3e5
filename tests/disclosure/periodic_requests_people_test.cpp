/*
 * Supplies the second part of the periodic-report table, fifteen requests on pay, people, audits
 * and shareholders, and runs the PeriodicRequest suite over it. Each entry pairs a hand-written
 * path with the send function instantiated for its request type, so the expected path never comes
 * from the type under test. The TEST_P body stands in periodic_requests_test.cpp, which also calls
 * peopleAndHoldingApis, so both sources have to be linked into one program.
 */
#include "disclosure/periodic_request_table.hpp"
#include "vexome/disclosure/periodic_audit.hpp"
#include "vexome/disclosure/periodic_pay.hpp"
#include "vexome/disclosure/periodic_people.hpp"
#include "vexome/disclosure/periodic_shareholders.hpp"

namespace vexo::testing {

using namespace DomesticDart;

const std::vector<PeriodicApi>& peopleAndHoldingApis() {
    // Built on the first call and kept until the program ends, so the suite below and the path
    // count in the other source read one and the same vector. An entry added here also changes the
    // 28 which that count expects.
    static const std::vector<PeriodicApi> apis{
        periodicApi<UnregisteredExecutivePayRequest>("UnregisteredExecutivePay", "/api/unrstExctvMendngSttus.json"),
        periodicApi<DirectorAuditorSalaryRequest>("DirectorAuditorSalary",
                                                  "/api/drctrAdtAllMendngSttusGmtsckConfmAmount.json"),
        periodicApi<DirectorAuditorPaidSalaryRequest>("DirectorAuditorPaidSalary",
                                                      "/api/drctrAdtAllMendngSttusMendngPymntamtTyCl.json"),
        periodicApi<DirectorAuditorPersonalSalaryRequest>("DirectorAuditorPersonalSalary",
                                                          "/api/hmvAuditIndvdlBySttus.json"),
        periodicApi<DirectorAuditorAllSalaryRequest>("DirectorAuditorAllSalary", "/api/hmvAuditAllSttus.json"),
        periodicApi<IndividualTopSalaryRequest>("IndividualTopSalary", "/api/indvdlByPay.json"),
        periodicApi<ExecutiveRequest>("Executive", "/api/exctvSttus.json"),
        periodicApi<EmployeeRequest>("Employee", "/api/empSttus.json"),
        periodicApi<OutsideDirectorRequest>("OutsideDirector", "/api/outcmpnyDrctrNdChangeSttus.json"),
        periodicApi<AuditingNameOpinionRequest>("AuditingNameOpinion", "/api/accnutAdtorNmNdAdtOpinion.json"),
        periodicApi<AuditServiceContractRequest>("AuditServiceContract", "/api/adtServcCnclsSttus.json"),
        periodicApi<AuditorNonAuditServiceContractRequest>("AuditorNonAuditServiceContract",
                                                           "/api/accnutAdtorNonAdtServcCnclsSttus.json"),
        periodicApi<LargestStockholderRequest>("LargestStockholder", "/api/hyslrSttus.json"),
        periodicApi<LargestShareholderChangeRequest>("LargestShareholderChange", "/api/hyslrChgSttus.json"),
        periodicApi<SmallShareholderRequest>("SmallShareholder", "/api/mrhlSttus.json"),
    };
    return apis;
}

// The table's names become part of the test names, so each must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PeopleAndHoldings, PeriodicRequest, ::testing::ValuesIn(peopleAndHoldingApis()),
                         periodicApiName);

} // namespace vexo::testing
