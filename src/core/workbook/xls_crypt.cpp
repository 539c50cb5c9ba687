#include "core/workbook/xls_crypt.h"

namespace zepo::xls {

std::unique_ptr<Decryption> Decryption::open(std::string_view, bool, Outcome *outcome)
{
    *outcome = Outcome::OtherPassword;
    return nullptr;
}

} // namespace zepo::xls
