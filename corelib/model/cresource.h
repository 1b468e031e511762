#pragma once

#include <QString>
#include <cstdint>

namespace varo {

/*!
 * A resource record offered to the host. Data only: nothing in the system
 * creates or reads one.
 */
class CResource
{
public:
    QString ResourceID;
    QString Name;
    QString Unit;
    float Price = 0;
    float RaPrice = 0;
    float MartPrice = 0;
    float Amount = 0;
    float Rk = 0;
    float GpNum = 0;
    float PlusPrice = 0;
    float OnePrice = 0;
    uint8_t PayType = 0;
    uint8_t Stype = 0;
    QString Dept;
    float RaFare = 0;
    float MaFare = 0;
    float PrFare = 0;
    bool Check = false;
    bool MainR = false;
    bool ChooseR = false;
    uint8_t FiveCode = 0;
};

} // namespace varo
