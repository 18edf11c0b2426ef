/*
 * Builds and releases the boleto and EcoTrace tables together, boleto first both times.
 */
#include "MappingTables.h"

#include "UCamposEcoTrace.h"
#include "UDeDadosParaJSON.h"

namespace data::json {

void buildMappingTables()
{
    buildBoletoTables();
    buildEcoTraceTables();
}

void releaseMappingTables()
{
    releaseBoletoTables();
    releaseEcoTraceTables();
}

} // namespace data::json
