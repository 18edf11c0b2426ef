#pragma once

#include "MappingTable.h"

/// The cattle-traceability tables of the EcoTrace service, all by dataset column.
/// Each is null until built and after release.
namespace data::json {

const MappingTable* ListaCamposEscalaAbate();    ///< slaughter schedule with farm and producer
const MappingTable* ListaCamposNotaProdutor();   ///< the producer's invoice
const MappingTable* ListaCamposCarcaca();        ///< one carcass record
const MappingTable* ListaCamposPesagemLote();    ///< carcass weighing with its lot
const MappingTable* ListaCamposPesagem();        ///< carcass weighing without lot
const MappingTable* ListaCamposCarcacaLote();    ///< carcass with its lot, without weight
const MappingTable* ListaCamposLoteFornecedor(); ///< lot and supplier
const MappingTable* ListaCamposLadoCarcaca();    ///< one side of a carcass

void buildEcoTraceTables();
void releaseEcoTraceTables();

} // namespace data::json
