/*
 * Drives the journal's datasets step by step to build one entry: nuovo appends the head, documento
 * fills it, partita and riga add rows, and salva saves, while the PrimaNota methods do the checks.
 * Construction sets ProceduraInCorso and destruction restores its previous value, so nested
 * builders leave it as they found it.
 */
#include "accounting/CostruttoreMovimento.h"

#include "accounting/CampoDi.h"
#include "accounting/PrimaNota.h"

#include "store/Dataset.h"
#include "store/TransactionPolicy.h"

namespace accounting {

using store::Dataset;

namespace {


void inModifica(Dataset& d)
{
    // Lets steps on the same head or row reuse an edit already in progress instead of starting a
    // new one.
    if (!d.isEditing())
        d.edit();
}

}  // namespace

CostruttoreMovimento::CostruttoreMovimento(PrimaNota& primaNota)
    : primaNota_(primaNota), procedura_(store::politica().ProceduraInCorso)
{
    store::politica().ProceduraInCorso = true;
}

CostruttoreMovimento::~CostruttoreMovimento() { store::politica().ProceduraInCorso = procedura_; }

int64_t CostruttoreMovimento::nuovo(const QString& causale, QDate dataRegistrazione)
{
    Dataset& g = primaNota_.tabMovgen();
    g.append();
    inModifica(g);
    campoDi(g, "DATA_REG").setValue(dataRegistrazione);
    primaNota_.ImpostaCausale(causale);
    primaNota_.controllaDataRegistrazione(dataRegistrazione);
    // The ID is read after the causale and date steps have run on the appended row.
    return campoDi(g, "ID").asInteger();
}

void CostruttoreMovimento::documento(const QString& numero, QDate data)
{
    Dataset& g = primaNota_.tabMovgen();
    inModifica(g);
    campoDi(g, "NUM_DOC").setValue(numero);
    campoDi(g, "DATA_DOC").setValue(data);
}

void CostruttoreMovimento::partita(const QString& conto)
{
    primaNota_.ApriRigaA();
    Dataset& a = primaNota_.tabMovrigA();
    inModifica(a);
    campoDi(a, "NUM_CONTO").setValue(conto);
    a.post();
}

void CostruttoreMovimento::riga(const QString& conto, store::Money importo, const QString& codiceIva,
                                const QString& lato)
{
    Dataset& b = primaNota_.tabMovrig();
    b.append();
    campoDi(b, "NUM_CONTO").setValue(conto);
    // An empty lato or codiceIva leaves that field as the append set it.
    if (!lato.isEmpty())
        campoDi(b, "D_A").setValue(lato);
    if (!codiceIva.isEmpty())
        campoDi(b, "COD_IVA").setValue(codiceIva);
    campoDi(b, "IMPORTO").setValue(importo);
    b.post();
}

void CostruttoreMovimento::rigaCorrispettivo(const QString& conto, store::Money totale, const QString& codiceIva)
{
    Dataset& b = primaNota_.tabMovrig();
    b.append();
    campoDi(b, "NUM_CONTO").setValue(conto);
    campoDi(b, "COD_IVA").setValue(codiceIva);
    // Receipts rows get only TOTALE, not IMPORTO.
    campoDi(b, "TOTALE").setValue(totale);
    b.post();
}

void CostruttoreMovimento::salva() { store::politica().Salva(); }

}  // namespace accounting
