-- Starting rows of a new company: VAT codes, causali, payment terms,
-- document types, stamp duty brackets, product sectors and the default
-- templates of every genre. Run only while a new company's file is being
-- created, before its version row: a creation cut short leaves no company.
-- The accounts and registers named here are those of the first year's
-- starting chart.

-- ---------------------------------------------------------------------
-- VAT codes
-- ---------------------------------------------------------------------

-- TIPO: 1 taxable, 2 non-taxable, 3 exempt, 4 excluded or outside the
-- scope. TIPO_CLI_FOR: class in the yearly customer and supplier list (4
-- leaves the code out of it, 5 is VAT not shown on the invoice).
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('22D', 'Aliquota 22%', 22, 0, 1, 'N', 1, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('10D', 'Aliquota 10%', 10, 0, 1, 'N', 1, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('05D', 'Aliquota 5%', 5, 0, 1, 'N', 1, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('04D', 'Aliquota 4%', 4, 0, 1, 'N', 1, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('22I', '22% indetraibile', 22, 100, 1, 'N', 1, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('22A', '22% autovetture', 22, 60, 1, 'N', 1, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('N08', 'Non imp. art. 8', 0, 0, 2, 'N', 2, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('N41', 'Non imp. art. 41', 0, 0, 2, 'N', 2, 0, 'I');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('E10', 'Esente art. 10', 0, 0, 3, 'N', 3, 0, 'E');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('15F', 'Escluso art. 15', 0, 0, 4, 'N', 4, 0, 'X');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('N7T', 'Fuori campo art. 7', 0, 0, 4, 'N', 4, 0, 'X');
INSERT INTO TABIVA (COD_IVA, "DESC", ALIQUOTA, INDETRAIB, TIPO, SOSPESO, TIPO_CLI_FOR, REV_CHARGE, PRO_RATA)
  VALUES ('R22', 'Reverse charge 22%', 22, 0, 1, 'N', 5, 1, 'X');

-- ---------------------------------------------------------------------
-- Causali
-- ---------------------------------------------------------------------

-- TIPO 1-5 are VAT entries on the register REG, 6 simple entries. EXTRA:
-- 2 opens receivables, 3 closes them, 4 opens payables, 5 closes them, 6
-- is a reverse charge with payables whose companion uses NEXTCAU. Invoices
-- made by the program take their receivables from the document, so "01"
-- opens none.
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('01', 'Fattura di vendita', 1, 'V', NULL, NULL, NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('02', 'Fattura vendita con scadenze', 1, 'V', NULL, NULL, NULL, 2);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('03', 'Nota di accredito a cliente', 2, 'V', NULL, NULL, NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('04', 'Fattura di acquisto', 3, 'A', NULL, NULL, NULL, 4);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('05', 'Nota di accredito da fornitore', 4, 'A', NULL, NULL, NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('06', 'Acquisto in reverse charge', 3, 'A', NULL, NULL, '07', 6);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('07', 'Integrazione reverse charge', 1, 'R', NULL, NULL, NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('08', 'Corrispettivi', 5, 'C', 'LQ.01.000001', 'VE.01.000003', NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('10', 'Incasso da cliente', 6, NULL, 'LQ.02.000001', NULL, NULL, 3);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('11', 'Pagamento a fornitore', 6, NULL, NULL, 'LQ.02.000001', NULL, 5);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('12', 'Giroconto', 6, NULL, NULL, NULL, NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('14', 'Presentazione effetti', 6, NULL, 'AF.PO.000001', NULL, NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('20', 'Versamento IVA', 6, NULL, 'DT.01.000004', 'LQ.02.000001', NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('50', 'Apertura conti', 6, NULL, NULL, NULL, NULL, 0);
INSERT INTO CAUSALI (CODICE, "DESC", TIPO, REG, C_DARE, C_AVERE, NEXTCAU, EXTRA)
  VALUES ('51', 'Chiusura conti', 6, NULL, NULL, NULL, NULL, 0);

-- ---------------------------------------------------------------------
-- Payment terms
-- ---------------------------------------------------------------------

-- No term charges stamp duty or expenses: the automatic registration of
-- invoices stops on an invoice with stamp duty. TIPO_EFF: 0 none, 1 bank
-- transfer, 2 payment request, 4 electronic bank receipt (RI.BA.).
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (1, 'Rimessa diretta', 1, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (2, 'Bonifico bancario 30 gg d.f.', 1, 'N', 30, 0, 0, 0, 0, 0, 1, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (3, 'Bonifico bancario 30 gg d.f.f.m.', 1, 'S', 30, 0, 0, 0, 0, 0, 1, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (4, 'Bonifico bancario 60 gg d.f.f.m.', 1, 'S', 60, 0, 0, 0, 0, 0, 1, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (5, 'RI.BA. 30 gg d.f.f.m.', 1, 'S', 30, 0, 0, 0, 0, 0, 4, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (6, 'RI.BA. 60 gg d.f.f.m.', 1, 'S', 60, 0, 0, 0, 0, 0, 4, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (7, 'RI.BA. 30/60 gg d.f.f.m.', 2, 'S', 30, 60, 0, 0, 0, 0, 4, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (8, 'RI.BA. 30/60/90 gg d.f.f.m.', 3, 'S', 30, 60, 90, 0, 0, 0, 4, 0, 'N', 0);
INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, TIPO_EFF, SPESE, BOLLI, SC_INC)
  VALUES (9, 'Richiesta di versamento 30 gg d.f.', 1, 'N', 30, 0, 0, 0, 0, 0, 2, 0, 'N', 0);

-- ---------------------------------------------------------------------
-- Document types
-- ---------------------------------------------------------------------

-- Every type a menu command opens, plus the deferred invoice (FN) and the
-- other transport documents. Invoices share "FATTURE"; credit notes have
-- their own numerator. "N/T" prints invoice 12 as "12/FI": it fits the
-- journal's 10-character document number, and the bank file's cut of the
-- last three characters leaves the bare number.
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('F', 'FI', 'Fattura immediata', 'Sofortrechnung', 'FATTURA', 'RECHNUNG', 'FATTURE', 'C', 0, 'N/T', 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('F', 'FA', 'Fattura accompagnatoria', 'Begleitrechnung', 'FATTURA ACCOMPAGNATORIA', 'BEGLEITRECHNUNG', 'FATTURE', 'C', 0, 'N/T', 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('F', 'FN', 'Fattura differita', 'Sammelrechnung', 'FATTURA DIFFERITA', 'SAMMELRECHNUNG', 'FATTURE', 'C', 0, 'N/T', 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('F', 'NC', 'Nota di accredito', 'Gutschrift', 'NOTA DI ACCREDITO', 'GUTSCHRIFT', 'NOTECRED', 'C', 0, 'N/T', 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('B', 'C', 'DDT a cliente', 'Lieferschein', 'DOCUMENTO DI TRASPORTO', 'LIEFERSCHEIN', 'DDT', 'C', 1, NULL, 0, 1, 'Rif. DDT n. <nr> del <data>:');
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('B', 'S', 'DDT senza prezzi', 'Lieferschein ohne Preise', 'DOCUMENTO DI TRASPORTO', 'LIEFERSCHEIN', 'DDT', 'C', 1, NULL, 0, 1, 'Rif. DDT n. <nr> del <data>:');
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('B', 'R', 'DDT reso a fornitore', 'Rücksendung', 'DOCUMENTO DI TRASPORTO - RESO', 'LIEFERSCHEIN - RÜCKSENDUNG', 'DDT', 'F', 1, NULL, 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('B', 'V', 'DDT conto visione', 'Ansichtssendung', 'DOCUMENTO DI TRASPORTO - CONTO VISIONE', 'LIEFERSCHEIN - ANSICHTSSENDUNG', 'DDT', 'C', 1, NULL, 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('C', 'BC', 'Bolla di carico', 'Wareneingang', 'BOLLA DI CARICO', 'WARENEINGANG', 'CARICO', 'F', 1, NULL, 0, 1, 'Rif. ordine n. <nr> del <data>:');
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('D', 'DT', 'Vendita al banco', 'Barverkauf', 'VENDITA AL BANCO', 'BARVERKAUF', 'BANCO', NULL, 1, NULL, 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('P', 'PR', 'Preventivo', 'Angebot', 'PREVENTIVO', 'ANGEBOT', 'PREVENTIVI', 'C', 1, NULL, 0, 1, NULL);
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('O', 'F', 'Ordine a fornitore', 'Bestellung', 'ORDINE', 'BESTELLUNG', 'ORDINI', 'F', 1, NULL, 0, 1, 'Rif. richiesta n. <nr> del <data>:');
INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, DESC_TE, DOC_DESC_IT, DOC_DESC_TE, NUMERATORE, LISTA, CANCELLA, FORMATO, RIF_R_INI, RIF_R_TRA, RIFERIMENTO)
  VALUES ('R', 'F', 'Richiesta di preventivo', 'Angebotsanfrage', 'RICHIESTA DI PREVENTIVO', 'ANGEBOTSANFRAGE', 'RICHIESTE', 'F', 1, NULL, 0, 1, NULL);

-- ---------------------------------------------------------------------
-- Stamp duty brackets, product sectors, templates
-- ---------------------------------------------------------------------

INSERT INTO TABBOL (CODICE, DESCRIZION, IMPORTO, COSTO) VALUES ('001', 'Fino a euro 77,47', 77.47, 0.00);
INSERT INTO TABBOL (CODICE, DESCRIZION, IMPORTO, COSTO) VALUES ('002', 'Oltre euro 77,47', 9999999999999999.99, 2.00);

INSERT INTO SETTORI (CODICE, "DESC", CONT_PAR, PROVV, REP) VALUES (1, 'Merci', 'VE.01.000001', 0, 1);
INSERT INTO SETTORI (CODICE, "DESC", CONT_PAR, PROVV, REP) VALUES (2, 'Servizi', 'VE.01.000002', 0, 2);

-- One default template for each genre the creation script leaves without
-- one, all on the basic template shipped in the Modelli folder.
INSERT INTO MODELLI (GENERE, NOME, DESCRIZIONE, NUM_RIGHE, NOME_FILE, NOME_FILEPDF, PREDEFINITO)
  VALUES ('B', 'DDT', 'Documento di trasporto (modello di base)', 20, 'Fattura', 'FatturaPDF', 1);
INSERT INTO MODELLI (GENERE, NOME, DESCRIZIONE, NUM_RIGHE, NOME_FILE, NOME_FILEPDF, PREDEFINITO)
  VALUES ('P', 'PREVENTIVO', 'Preventivo a cliente (modello di base)', 20, 'Fattura', 'FatturaPDF', 1);
INSERT INTO MODELLI (GENERE, NOME, DESCRIZIONE, NUM_RIGHE, NOME_FILE, NOME_FILEPDF, PREDEFINITO)
  VALUES ('D', 'BANCO', 'Vendita al banco (modello di base)', 20, 'Fattura', 'FatturaPDF', 1);
INSERT INTO MODELLI (GENERE, NOME, DESCRIZIONE, NUM_RIGHE, NOME_FILE, NOME_FILEPDF, PREDEFINITO)
  VALUES ('R', 'RICHIESTA', 'Richiesta di preventivo (modello di base)', 20, 'Fattura', 'FatturaPDF', 1);
INSERT INTO MODELLI (GENERE, NOME, DESCRIZIONE, NUM_RIGHE, NOME_FILE, NOME_FILEPDF, PREDEFINITO)
  VALUES ('O', 'ORDINE', 'Ordine a fornitore (modello di base)', 20, 'Fattura', 'FatturaPDF', 1);
INSERT INTO MODELLI (GENERE, NOME, DESCRIZIONE, NUM_RIGHE, NOME_FILE, NOME_FILEPDF, PREDEFINITO)
  VALUES ('V', 'RICVERS', 'Richiesta di versamento (modello di base)', 20, 'Fattura', 'FatturaPDF', 1);
