#pragma once

namespace varo {

/*!
 * Cost rates of a plan, held by the project record (CProject::FareRate).
 * Data only: the system stores them with the project information and never
 * computes with them.
 */
class rate
{
public:
    float wkRate = 0;
    float clRate = 0;
    float jxRate = 0;
    float otherRate = 0;
    float SR = 0;
    float planIndirectR = 0;
    float deviceRate = 0;
};

} // namespace varo
