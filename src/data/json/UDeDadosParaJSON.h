#pragma once

#include "MappingTable.h"

/// The boleto tables of the PlugBoleto service. Each is null until built and after release.
namespace data::json {

const MappingTable* ListaCamposTitulo();    ///< the boleto itself, by dataset column
const MappingTable* ListaCamposImpressao(); ///< the print layout, by dataset column
const MappingTable* ListaCamposCedente();   ///< the payee, by JSON key
const MappingTable* ListaCamposConta();     ///< the payee's bank account, by JSON key
const MappingTable* ListaCamposConvenio();  ///< the collection agreement, by JSON key

void buildBoletoTables();
void releaseBoletoTables();

} // namespace data::json
