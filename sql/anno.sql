-- Year database of one company: creation script at schema version 1.23.
-- One file per accounting year holds the chart of accounts, the journal,
-- the VAT registers, customers and suppliers, articles, sales documents,
-- the running numbers and the yearly customer and supplier list.
-- The database keeps the party accounts of the chart through triggers:
-- account totals and article stock figures are computed when read from
-- the journal rows and document lines, so that no pending row of one
-- workstation ever holds a row that the others write too.

-- ---------------------------------------------------------------------
-- Customers and suppliers
-- ---------------------------------------------------------------------

-- Register of parties. One row may carry a customer code, a supplier code
-- or both. Each code is also a sottoconto of the chart of accounts.
-- Rows have no natural key: ID is filled by the database when the program
-- leaves it empty.
CREATE SEQUENCE GEN_ANAGRAFICA_ID;

CREATE TABLE ANAGRAFICA (
  ID INTEGER NOT NULL,
  CLIENTE CHAR(1) DEFAULT 'N',
  FORNITORE CHAR(1) DEFAULT 'N',
  COD_CLI VARCHAR(12),
  COD_FOR VARCHAR(12),
  RAGIONE VARCHAR(50) NOT NULL,
  RAGIONE2 VARCHAR(50),
  PERSONA CHAR(1),
  VIA VARCHAR(50),
  CAP VARCHAR(5),
  CITTA VARCHAR(35),
  PROVINCIA VARCHAR(2),
  NAZIONE VARCHAR(3),
  TELEFONO VARCHAR(25),
  TELEFAX VARCHAR(25),
  P_IVA VARCHAR(16),
  C_FISC VARCHAR(16),
  EMAIL VARCHAR(60),
  WEB VARCHAR(40),
  CONTATTO VARCHAR(50),
  CONT_CELL VARCHAR(25),
  CONT_EMAIL VARCHAR(60),
  ALL_IVA CHAR(1) DEFAULT 'S',
  NOTE VARCHAR(2000),
  PAGAMENTO SMALLINT,
  BANCA VARCHAR(50),
  CIN VARCHAR(1),
  ABI VARCHAR(5),
  CAB VARCHAR(5),
  CONTO VARCHAR(12),
  BANCA_TIPO VARCHAR(4),
  BANCA_COD VARCHAR(35),
  AGENTE VARCHAR(2),
  LISTINO CHAR(1) DEFAULT '1',
  SCONTO1 SMALLINT DEFAULT 0,
  SCONTO2 SMALLINT DEFAULT 0,
  TIPOBOLLA CHAR(1) DEFAULT 'C',
  B_PREZ SMALLINT DEFAULT 0,
  C_PAR_VEN VARCHAR(12),
  C_PAR_ACQ VARCHAR(12),
  FATT_PDF CHAR(1) DEFAULT 'N',
  EMAIL_PDF VARCHAR(60),
  DEST_NOME VARCHAR(50),
  DEST_INDIRIZZO VARCHAR(50),
  DEST_LUOGO VARCHAR(50),
  CODICE_FORNITORE VARCHAR(20),
  SCONTO1_FOR SMALLINT,
  SCONTO2_FOR SMALLINT,
  ORD_PDF CHAR(1) DEFAULT 'N',
  EMAIL_ORD_PDF VARCHAR(60),
  CONSTRAINT PK_ANAGRAFICA PRIMARY KEY (ID)
);

-- Lookups by customer and supplier code (documents, journal rows, checks).
CREATE INDEX IDX_ANAGRAFICA_COD_CLI ON ANAGRAFICA (COD_CLI);

CREATE INDEX IDX_ANAGRAFICA_COD_FOR ON ANAGRAFICA (COD_FOR);

-- A code names one party only: two parties on one code would share one
-- account and duplicate every document joined on the code. Empty codes
-- (NULL or empty text) are not compared.
CREATE UNIQUE INDEX IDX_ANAGRAFICA_COD_CLI_UNICO ON ANAGRAFICA COMPUTED BY (NULLIF(COD_CLI, ''));

CREATE UNIQUE INDEX IDX_ANAGRAFICA_COD_FOR_UNICO ON ANAGRAFICA COMPUTED BY (NULLIF(COD_FOR, ''));

-- The register is listed by name, and searched by VAT number and tax code.
CREATE INDEX IDX_ANAGRAFICA_RAGIONE ON ANAGRAFICA (RAGIONE);

CREATE INDEX IDX_ANAGRAFICA_RAGIONE_UPPER ON ANAGRAFICA COMPUTED BY (UPPER(RAGIONE));

CREATE INDEX IDX_ANAGRAFICA_P_IVA ON ANAGRAFICA (P_IVA);

CREATE INDEX IDX_ANAGRAFICA_C_FISC ON ANAGRAFICA (C_FISC);

-- ---------------------------------------------------------------------
-- Running numbers
-- ---------------------------------------------------------------------

-- Named counters: the last number given for documents of the types that
-- name the counter, and N_REGIST for journal entries.
CREATE TABLE NUMERATORI (
  NUMERATORE VARCHAR(10) NOT NULL,
  DESCRIZIONE VARCHAR(50),
  VALORE INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_NUMERATORI PRIMARY KEY (NUMERATORE)
);

-- ---------------------------------------------------------------------
-- Articles
-- ---------------------------------------------------------------------

-- Article register with four sale prices. The stock figures (GIAC, the
-- four period counters, last purchase and last sale) are computed from the
-- document lines when read (see the end of this script); the columns
-- ending in _INI hold what the year started from: the quantity on hand
-- and the last purchase and sale carried over from the previous year.
CREATE TABLE ARTICO (
  ART_COD VARCHAR(20) NOT NULL,
  "DESC" VARCHAR(100),
  UNITA_MIS VARCHAR(2),
  COD_ART_F VARCHAR(18),
  SETT_MERCE SMALLINT,
  COD_IVA VARCHAR(3),
  PRE1 NUMERIC(18,3) DEFAULT 0,
  PRE2 NUMERIC(18,3) DEFAULT 0,
  PRE3 NUMERIC(18,3) DEFAULT 0,
  PRE4 NUMERIC(18,3) DEFAULT 0,
  SCORT_MIN NUMERIC(18,2) DEFAULT 0,
  COD_FOR1 VARCHAR(12),
  DATA_INS DATE,
  DATA_MOD DATE,
  BARCODE VARCHAR(13),
  PROVV NUMERIC(5,2) DEFAULT 0,
  DESC_LUNGA VARCHAR(2000),
  GIAC_INI NUMERIC(18,2) DEFAULT 0,
  ULT_PRE_AC_INI NUMERIC(18,3) DEFAULT 0,
  ULT_DAT_AC_INI DATE,
  QTA_ULT_AC_INI NUMERIC(18,2) DEFAULT 0,
  ULDATAVEND_INI DATE,
  CONSTRAINT PK_ARTICO PRIMARY KEY (ART_COD)
);

-- Document lines find articles by bar code and by description prefix.
CREATE INDEX IDX_ARTICO_BARCODE ON ARTICO (BARCODE);

CREATE INDEX IDX_ARTICO_DESC_UPPER ON ARTICO COMPUTED BY (UPPER("DESC"));

-- Supplier codes and last purchase of an article at each supplier. The
-- rows follow their article when it is renamed or deleted.
CREATE TABLE ART_FOR (
  ART_COD VARCHAR(20) NOT NULL,
  COD_FOR VARCHAR(12) NOT NULL,
  ART_COD_F VARCHAR(18),
  DATA_ACQ DATE,
  QTA_ACQ NUMERIC(18,2),
  PRE_ACQ NUMERIC(18,3),
  CONSTRAINT PK_ART_FOR PRIMARY KEY (ART_COD, COD_FOR),
  CONSTRAINT FK_ART_FOR_ARTICO FOREIGN KEY (ART_COD) REFERENCES ARTICO (ART_COD)
    ON UPDATE CASCADE ON DELETE CASCADE
    USING INDEX IDX_ART_FOR_ART_COD
);

-- Staging table of the article import from a workbook.
CREATE TABLE ARTICO_IMP (
  ART_COD VARCHAR(20) NOT NULL,
  "DESC" VARCHAR(100),
  UNITA_MIS VARCHAR(2),
  COD_ART_F VARCHAR(18),
  SETT_MERCE SMALLINT,
  COD_IVA VARCHAR(3),
  PRE1 NUMERIC(18,3),
  PRE2 NUMERIC(18,3),
  PRE3 NUMERIC(18,3),
  PRE4 NUMERIC(18,3),
  COD_FOR1 VARCHAR(12),
  BARCODE VARCHAR(13),
  IMPORT SMALLINT DEFAULT 0,
  CONSTRAINT PK_ARTICO_IMP PRIMARY KEY (ART_COD)
);

CREATE INDEX IDX_ARTICO_IMP_IMPORT ON ARTICO_IMP (IMPORT);

-- ---------------------------------------------------------------------
-- Sales documents
-- ---------------------------------------------------------------------

-- Document heads of every genre. ID comes from the company key generator.
CREATE TABLE TABGEN (
  ID INTEGER NOT NULL,
  GENERE CHAR(1) NOT NULL,
  DATA DATE,
  NUMERO INTEGER,
  TIPO VARCHAR(2),
  STATUS SMALLINT DEFAULT 0,
  CODICE VARCHAR(12),
  TIPOPAG SMALLINT,
  SPINCASSO NUMERIC(18,2) DEFAULT 0,
  ESENTI NUMERIC(18,2) DEFAULT 0,
  SC_CASSA NUMERIC(18,2) DEFAULT 0,
  SPTRASP NUMERIC(18,2) DEFAULT 0,
  IMPMERCE NUMERIC(18,2) DEFAULT 0,
  IMPON NUMERIC(18,2) DEFAULT 0,
  IVA NUMERIC(18,2) DEFAULT 0,
  TOTALE NUMERIC(18,2) DEFAULT 0,
  RDA CHAR(1) DEFAULT 'N',
  RDA_PERC SMALLINT DEFAULT 0,
  RDA_IMPON NUMERIC(18,2) DEFAULT 0,
  RDA_IMPORTO NUMERIC(18,2) DEFAULT 0,
  MODELLO VARCHAR(10),
  CONSTRAINT PK_TABGEN PRIMARY KEY (ID)
);

-- The document list is filtered by genre and type and ordered by number.
CREATE INDEX IDX_TABGEN_GENERE_NUMERO ON TABGEN (GENERE, NUMERO);

CREATE INDEX IDX_TABGEN_GENERE_TIPO ON TABGEN (GENERE, TIPO);

-- Documents of a counterpart (usage checks of the register, statistics).
CREATE INDEX IDX_TABGEN_CODICE ON TABGEN (CODICE);

-- Date ranges of statistics, deferred invoicing and registration.
CREATE INDEX IDX_TABGEN_GENERE_DATA ON TABGEN (GENERE, DATA);

-- Document lines. Sub-lines point to their line through TRIG_ID.
CREATE TABLE TABRIG (
  ID INTEGER NOT NULL,
  TGEN_ID INTEGER NOT NULL,
  ART_COD VARCHAR(20),
  DESCRIZIONE VARCHAR(100),
  COD_IVA VARCHAR(3),
  UM VARCHAR(2),
  QTA NUMERIC(18,2),
  PRE NUMERIC(18,4),
  SC1 SMALLINT DEFAULT 0,
  SC2 SMALLINT DEFAULT 0,
  NUMBOLLA INTEGER,
  NUM_CONTO VARCHAR(12),
  TRIG_ID INTEGER,
  QTA_EST NUMERIC(18,2),
  CONSTRAINT PK_TABRIG PRIMARY KEY (ID),
  CONSTRAINT FK_TABRIG_TABGEN FOREIGN KEY (TGEN_ID) REFERENCES TABGEN (ID)
    ON DELETE CASCADE
    USING INDEX IDX_TABRIG_TGEN_ID
);

-- Lines of an article (deletion check, statistics, stock figures).
CREATE INDEX IDX_TABRIG_ART_COD ON TABRIG (ART_COD);

-- Sub-lines of a line.
CREATE INDEX IDX_TABRIG_TRIG_ID ON TABRIG (TRIG_ID);

-- Transport data, one row per head.
CREATE TABLE TABTRASP (
  TGEN_ID INTEGER NOT NULL,
  CAUS_VEND VARCHAR(1),
  TRASPORTO VARCHAR(1),
  VETTORE VARCHAR(1),
  PORTO VARCHAR(1),
  ASPETTO VARCHAR(1),
  COLLI SMALLINT,
  PESO INTEGER,
  DATA_INIZIO DATE,
  ORA_INIZIO TIME,
  PREZZI CHAR(1),
  SCONTI CHAR(1),
  DEST_NOME VARCHAR(50),
  DEST_INDIRIZZO VARCHAR(50),
  DEST_LUOGO VARCHAR(50),
  CONSTRAINT PK_TABTRASP PRIMARY KEY (TGEN_ID),
  CONSTRAINT FK_TABTRASP_TABGEN FOREIGN KEY (TGEN_ID) REFERENCES TABGEN (ID)
    ON DELETE CASCADE
    USING INDEX IDX_TABTRASP_TGEN_ID
);

-- Quote data and free addressee, one row per quote or request.
CREATE TABLE TABPREV (
  TGEN_ID INTEGER NOT NULL,
  OGGETTO VARCHAR(100),
  RIFERIMENTO VARCHAR(50),
  SCADENZA DATE,
  NOME VARCHAR(50),
  INDIRIZZO VARCHAR(50),
  LUOGO VARCHAR(50),
  TEL VARCHAR(25),
  FAX VARCHAR(25),
  MAIL VARCHAR(40),
  CONSTRAINT PK_TABPREV PRIMARY KEY (TGEN_ID),
  CONSTRAINT FK_TABPREV_TABGEN FOREIGN KEY (TGEN_ID) REFERENCES TABGEN (ID)
    ON DELETE CASCADE
    USING INDEX IDX_TABPREV_TGEN_ID
);

-- ---------------------------------------------------------------------
-- Chart of accounts
-- ---------------------------------------------------------------------

-- Accounts in three levels (mastro XX.00.000000, conto XX.YY.000000,
-- sottoconto XX.YY.NNNNNN). DARE and AVERE are computed from the journal
-- rows when read (see the end of this script).
CREATE TABLE PCONTI (
  CODICE VARCHAR(12) NOT NULL,
  "DESC" VARCHAR(45),
  TIPO VARCHAR(4),
  GRUPPO CHAR(1) DEFAULT 'P',
  FLAG CHAR(1),
  "FLOAT" CHAR(1),
  P_DARE NUMERIC(18,2) DEFAULT 0,
  P_AVERE NUMERIC(18,2) DEFAULT 0,
  P_DATA DATE,
  C_COSTO VARCHAR(4),
  CONSTRAINT PK_PCONTI PRIMARY KEY (CODICE) USING INDEX IDX_PCONTI_1
);

CREATE INDEX IDX_PCONTI_2 ON PCONTI ("DESC");

CREATE INDEX IDX_PCONTI_3 ON PCONTI (GRUPPO, "DESC");

-- ---------------------------------------------------------------------
-- Journal
-- ---------------------------------------------------------------------

-- Entry heads. A reverse-charge companion head points to its main entry
-- through MGEN_ID and goes with it when the main entry is deleted.
CREATE TABLE MOVGEN (
  ID INTEGER NOT NULL,
  NUM_REG INTEGER,
  DATA_REG DATE,
  CAUSALE VARCHAR(2),
  NUM_PROT INTEGER,
  NUM_DOC VARCHAR(10),
  DATA_DOC DATE,
  DES_OPER VARCHAR(30),
  REG_IVA VARCHAR(1),
  FLAG CHAR(1) DEFAULT '0',
  MGEN_ID INTEGER,
  -- 1 while NUM_PROT only shows the next protocol, before Save draws it
  PROT_PROVVISORIO SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT PK_MOVGEN PRIMARY KEY (ID),
  CONSTRAINT FK_MOVGEN_MOVGEN FOREIGN KEY (MGEN_ID) REFERENCES MOVGEN (ID)
    ON DELETE CASCADE
    USING INDEX IDX_MOVGEN_MGEN_ID
);

-- The entry list is ordered by registration number, the journal by date.
CREATE INDEX IDX_MOVGEN_NUM_REG ON MOVGEN (NUM_REG);

CREATE INDEX IDX_MOVGEN_DATA_REG ON MOVGEN (DATA_REG);

-- Protocol uniqueness check and register printouts.
CREATE INDEX IDX_MOVGEN_REG_IVA_NUM_PROT ON MOVGEN (REG_IVA, NUM_PROT);

-- No two entries of one register share a protocol (a preview not yet
-- drawn excepted).
CREATE UNIQUE INDEX IDX_MOVGEN_PROTOCOLLO ON MOVGEN
  COMPUTED BY (IIF(NUM_PROT > 0 AND PROT_PROVVISORIO = 0, REG_IVA || '/' || NUM_PROT, NULL));

-- Bulk deletion and last dates by causale.
CREATE INDEX IDX_MOVGEN_CAUSALE ON MOVGEN (CAUSALE, DATA_REG);

-- Entry rows. IMPORTO_VAL is the amount that counts in every balance.
CREATE TABLE MOVRIG (
  ID INTEGER NOT NULL,
  RIGA CHAR(1),
  NUM_CONTO VARCHAR(12),
  DES_OPER VARCHAR(30),
  IMPORTO NUMERIC(18,2) DEFAULT 0,
  D_A CHAR(1),
  IVA CHAR(1) DEFAULT 'N',
  COD_IVA VARCHAR(3),
  IMPOSTA NUMERIC(18,2) DEFAULT 0,
  INDETRAIB SMALLINT DEFAULT 0,
  IMP_INDET NUMERIC(18,2) DEFAULT 0,
  SOSPENS CHAR(1) DEFAULT 'N',
  COD_SOSP VARCHAR(12),
  MGEN_ID INTEGER,
  TOTALE NUMERIC(18,2) DEFAULT 0,
  IMPORTO_VAL NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_MOVRIG PRIMARY KEY (ID),
  CONSTRAINT FK_MOVRIG_MOVGEN FOREIGN KEY (MGEN_ID) REFERENCES MOVGEN (ID)
    ON DELETE CASCADE
    USING INDEX IDX_MOVRIG_MGEN_ID
);

-- The rows of an entry are read through the index of the foreign key.
-- Ledger, account totals and usage checks read the rows by account.
CREATE INDEX IDX_MOVRIG_NUM_CONTO ON MOVRIG (NUM_CONTO);

-- Progressives of the general journal printout: always exactly one row.
CREATE TABLE SYSCON (
  ID INTEGER DEFAULT 1 NOT NULL,
  N_REGIST INTEGER DEFAULT 0,
  LAST_DATA DATE,
  LAST_NUM INTEGER DEFAULT 0,
  LAST_PAGE INTEGER DEFAULT 0,
  PR_DARE NUMERIC(18,2) DEFAULT 0,
  PR_AVERE NUMERIC(18,2) DEFAULT 0,
  PART_DATA DATE,
  CONSTRAINT PK_SYSCON PRIMARY KEY (ID),
  CONSTRAINT CHK_SYSCON_ID CHECK (ID = 1)
);

-- ---------------------------------------------------------------------
-- VAT registers
-- ---------------------------------------------------------------------

-- One row per VAT register: protocol counter, VAT accounts and the point
-- up to which the register was printed in final form.
CREATE TABLE REGIVA (
  CODICE VARCHAR(1) NOT NULL,
  "DESC" VARCHAR(25),
  CONTO VARCHAR(12),
  CONTOSOSP VARCHAR(12),
  PROG INTEGER DEFAULT 0,
  CHIUSURA CHAR(1),
  LAST_DATA DATE,
  LAST_NUM INTEGER DEFAULT 0,
  LAST_PAGE INTEGER DEFAULT 0,
  LAST_PROT INTEGER DEFAULT 0,
  CONSTRAINT PK_REGIVA PRIMARY KEY (CODICE)
);

-- ---------------------------------------------------------------------
-- Yearly customer and supplier list
-- ---------------------------------------------------------------------

-- Totals per party account and side, loaded from the VAT entries.
CREATE TABLE ECF_MOVIME (
  COD_CLI_FOR VARCHAR(12) NOT NULL,
  P_IVA VARCHAR(16),
  C_FISC VARCHAR(16),
  INSERIRE SMALLINT DEFAULT 0,
  ATTIVA SMALLINT NOT NULL,
  NUMERO INTEGER DEFAULT 0,
  IMPON NUMERIC(18,2) DEFAULT 0,
  NON_ESP NUMERIC(18,2) DEFAULT 0,
  IVA NUMERIC(18,2) DEFAULT 0,
  ESCLUSA NUMERIC(18,2) DEFAULT 0,
  NOTE_IMPON NUMERIC(18,2) DEFAULT 0,
  NOTE_IVA NUMERIC(18,2) DEFAULT 0,
  COD_STATO VARCHAR(3),
  CONSTRAINT PK_ECF_MOVIME PRIMARY KEY (COD_CLI_FOR, ATTIVA)
);

-- Grid order of the loaded totals.
CREATE INDEX IDX_ECF_MOVIME_ORDINE ON ECF_MOVIME (ATTIVA, P_IVA, COD_CLI_FOR);

-- Section FA: one row per VAT number or tax code, amounts in whole euros.
CREATE TABLE ECF (
  PROG INTEGER NOT NULL,
  P_IVA VARCHAR(16),
  C_FISC VARCHAR(16),
  RIEPILOGO SMALLINT DEFAULT 0,
  NR_ATT INTEGER DEFAULT 0,
  NR_PAS INTEGER DEFAULT 0,
  NOLEGGIO VARCHAR(1),
  ATT_IMPON NUMERIC(18,2) DEFAULT 0,
  ATT_NON_ESP NUMERIC(18,2) DEFAULT 0,
  ATT_IVA NUMERIC(18,2) DEFAULT 0,
  ATT_NT_IMP NUMERIC(18,2) DEFAULT 0,
  ATT_NT_IVA NUMERIC(18,2) DEFAULT 0,
  PAS_IMPON NUMERIC(18,2) DEFAULT 0,
  PAS_NON_ESP NUMERIC(18,2) DEFAULT 0,
  PAS_IVA NUMERIC(18,2) DEFAULT 0,
  PAS_NT_IMP NUMERIC(18,2) DEFAULT 0,
  PAS_NT_IVA NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_ECF PRIMARY KEY (PROG)
);

-- Section BL: one row per foreign party, amounts in whole euros.
CREATE TABLE ECF_BL (
  PROG INTEGER NOT NULL,
  COGNOME VARCHAR(24),
  NOME VARCHAR(20),
  DATA_NASCITA DATE,
  COM_NASCITA VARCHAR(40),
  PROV_NASCITA VARCHAR(2),
  COD_STATO VARCHAR(3),
  RAGIONE VARCHAR(50),
  CITTA VARCHAR(35),
  INDIRIZZO VARCHAR(50),
  P_IVA VARCHAR(11),
  TIPO VARCHAR(3),
  ATT_IMPON BIGINT DEFAULT 0,
  ATT_IVA BIGINT DEFAULT 0,
  ATT_BENI BIGINT DEFAULT 0,
  ATT_SERV BIGINT DEFAULT 0,
  ATT_NT_IMP BIGINT DEFAULT 0,
  ATT_NT_IVA BIGINT DEFAULT 0,
  PAS_IMPON BIGINT DEFAULT 0,
  PAS_IVA BIGINT DEFAULT 0,
  PAS_NO_IVA BIGINT DEFAULT 0,
  PAS_NT_IMP BIGINT DEFAULT 0,
  PAS_NT_IVA BIGINT DEFAULT 0,
  CONSTRAINT PK_ECF_BL PRIMARY KEY (PROG)
);

-- Data of the communication: declarant, filer and intermediary.
CREATE TABLE ECF_DATI (
  ANNO INTEGER NOT NULL,
  P_IVA VARCHAR(11),
  COD_FISC VARCHAR(16),
  CODICE_ATT VARCHAR(6),
  TEL VARCHAR(12),
  FAX VARCHAR(12),
  MAIL VARCHAR(50),
  COGNOME VARCHAR(24),
  NOME VARCHAR(20),
  SESSO VARCHAR(1),
  DATA_NASCITA DATE,
  COM_NASCITA VARCHAR(40),
  PROV_NASCITA VARCHAR(2),
  RAGIONE VARCHAR(60),
  COD_FISC_OBB VARCHAR(16),
  COD_CARICA SMALLINT,
  DATA_INIZ DATE,
  DATA_FINE DATE,
  COGNOME2 VARCHAR(24),
  NOME2 VARCHAR(20),
  SESSO2 VARCHAR(1),
  DATA_NASCITA2 DATE,
  COM_NASCITA2 VARCHAR(40),
  PROV_NASCITA2 VARCHAR(2),
  RAGIONE2 VARCHAR(60),
  COD_FISC_TRAS VARCHAR(16),
  ALBO_CAF INTEGER,
  IMPEGNO SMALLINT,
  DATA_IMPEGNO DATE,
  CONSTRAINT PK_ECF_DATI PRIMARY KEY (ANNO)
);

-- ---------------------------------------------------------------------
-- Schema version
-- ---------------------------------------------------------------------

-- ANNO: the year the file holds, written when a new year is made from
-- the previous one and, in a file without it, at its first open; a file
-- whose name says another year is refused.
CREATE TABLE DUMMY (
  VERSION VARCHAR(10) NOT NULL,
  ANNO VARCHAR(4),
  CONSTRAINT PK_DUMMY PRIMARY KEY (VERSION)
);

-- ---------------------------------------------------------------------
-- Customer and supplier list seen by documents
-- ---------------------------------------------------------------------

-- One row per customer code (CLIENTE 'S') and one per supplier code
-- (FORNITORE 'S'). A supplier row carries the supplier discounts of the
-- party. Missing discounts read as 0 and a missing price list as 1.
CREATE VIEW LISTA_CLIFOR (CODICE, RAGIONE, C_FISC, P_IVA, ALL_IVA, CLIENTE,
  FORNITORE, LISTINO, SCONTO1, SCONTO2)
AS
SELECT A.COD_CLI, A.RAGIONE, A.C_FISC, A.P_IVA, A.ALL_IVA,
  CAST('S' AS CHAR(1)), CAST('N' AS CHAR(1)),
  CAST(COALESCE(A.LISTINO, '1') AS CHAR(1)),
  CAST(COALESCE(A.SCONTO1, 0) AS SMALLINT), CAST(COALESCE(A.SCONTO2, 0) AS SMALLINT)
FROM ANAGRAFICA A
WHERE A.COD_CLI IS NOT NULL AND A.COD_CLI <> ''
UNION ALL
SELECT A.COD_FOR, A.RAGIONE, A.C_FISC, A.P_IVA, A.ALL_IVA,
  CAST('N' AS CHAR(1)), CAST('S' AS CHAR(1)),
  CAST(COALESCE(A.LISTINO, '1') AS CHAR(1)),
  CAST(COALESCE(A.SCONTO1_FOR, 0) AS SMALLINT), CAST(COALESCE(A.SCONTO2_FOR, 0) AS SMALLINT)
FROM ANAGRAFICA A
WHERE A.COD_FOR IS NOT NULL AND A.COD_FOR <> '';

-- ---------------------------------------------------------------------
-- Figures computed when read
-- ---------------------------------------------------------------------

-- Account totals and stock figures are never stored: a journal row or a
-- document line that one workstation has posted but not saved must not
-- hold a row (the VAT account, a best-selling article) that every other
-- workstation needs to write too. Each figure is a subselect over the
-- rows themselves, so it is always current, also inside the transaction
-- that wrote the rows, and nothing has to be rebuilt or reset.

-- DARE and AVERE of an account: a journal row counts on its side D or A
-- with IMPORTO_VAL; a negative amount counts on the opposite side as a
-- positive value, so DARE - AVERE is the balance. The index keys each row
-- by account and by the side it counts on, so the two totals of an
-- account read each of its rows once.
CREATE INDEX IDX_MOVRIG_CONTO_LATO ON MOVRIG COMPUTED BY
  (NUM_CONTO || IIF(D_A = 'D', IIF(IMPORTO_VAL < 0, 'A', 'D'), IIF(IMPORTO_VAL < 0, 'D', 'A')));

ALTER TABLE PCONTI ADD DARE COMPUTED BY (CAST((
  SELECT COALESCE(SUM(ABS(R.IMPORTO_VAL)), 0) FROM MOVRIG R
   WHERE R.NUM_CONTO || IIF(R.D_A = 'D', IIF(R.IMPORTO_VAL < 0, 'A', 'D'), IIF(R.IMPORTO_VAL < 0, 'D', 'A'))
         = PCONTI.CODICE || 'D') AS NUMERIC(18,2)));

ALTER TABLE PCONTI ADD AVERE COMPUTED BY (CAST((
  SELECT COALESCE(SUM(ABS(R.IMPORTO_VAL)), 0) FROM MOVRIG R
   WHERE R.NUM_CONTO || IIF(R.D_A = 'D', IIF(R.IMPORTO_VAL < 0, 'A', 'D'), IIF(R.IMPORTO_VAL < 0, 'D', 'A'))
         = PCONTI.CODICE || 'A') AS NUMERIC(18,2)));

ALTER TABLE PCONTI ALTER COLUMN DARE POSITION 3;

ALTER TABLE PCONTI ALTER COLUMN AVERE POSITION 4;

-- The document lines that move stock, one row each:
--   genre C (goods received) loads (CARICO 1),
--   genres B (transport documents) and D (counter sales) unload,
--   genre F unloads, a credit note (type NC) with the opposite sign
--     (SEGNO -1), except deferred invoices (type FN) and every invoice
--     line carried over from a transport document (NUMBOLLA filled):
--     those goods left with the transport document already,
--   quotes, requests and orders (P, R, O) move nothing.
-- The status of a document plays no part. Sub-lines, descriptive lines
-- (article *), lines without article and lines with no quantity move
-- nothing; sub-lines are few, so TRIG_ID is tested without its index,
-- which would match nearly every line. VALORE is the line net, PRE x
-- QTA less the two discounts, rounded to the cent as the program rounds money: the fraction of a
-- cent is first rounded to 6 decimals, then half away from zero. The
-- product is exact (the two divisions by 100 are one multiplication by
-- 0.0001), so nothing is truncated before rounding.
CREATE VIEW MAGAZZINO_RIGHE (ART_COD, RIGA_ID, DATA, GENERE, CARICO, SEGNO, QTA, PRE, VALORE)
AS
SELECT R.ART_COD, R.ID, G.DATA, G.GENERE,
  CAST(IIF(G.GENERE = 'C', 1, 0) AS SMALLINT),
  CAST(IIF(G.GENERE = 'F' AND G.TIPO = 'NC', -1, 1) AS SMALLINT),
  R.QTA, R.PRE,
  CAST(ROUND(ROUND(COALESCE(R.PRE, 0) * R.QTA * (100 - COALESCE(R.SC1, 0))
                   * (100 - COALESCE(R.SC2, 0)) * 0.0001, 8), 2) AS NUMERIC(18,2))
FROM TABRIG R
JOIN TABGEN G ON G.ID = R.TGEN_ID
WHERE R.ART_COD IS NOT NULL AND R.ART_COD <> '*' AND COALESCE(R.TRIG_ID, 0) = 0
  AND R.QTA IS NOT NULL AND R.QTA <> 0
  AND (G.GENERE IN ('B', 'C', 'D')
       OR (G.GENERE = 'F' AND R.NUMBOLLA IS NULL AND G.TIPO IS DISTINCT FROM 'FN'));

-- Stock figures of an article: the period loads and unloads (quantity and
-- value) of the year's lines, the quantity on hand from the one the year
-- started with, and the last purchase (the goods-received line with a
-- positive quantity of the latest date, then of the highest line id) and
-- last sale (the latest date of an unloading line with a positive
-- quantity); without such a line the year's starting values stand.
ALTER TABLE ARTICO ADD P_CAR_QTA COMPUTED BY (CAST((
  SELECT COALESCE(SUM(M.SEGNO * M.QTA), 0) FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 1) AS NUMERIC(18,2)));

ALTER TABLE ARTICO ADD P_SCAR_QTA COMPUTED BY (CAST((
  SELECT COALESCE(SUM(M.SEGNO * M.QTA), 0) FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 0) AS NUMERIC(18,2)));

ALTER TABLE ARTICO ADD P_CAR_VAL COMPUTED BY (CAST((
  SELECT COALESCE(SUM(M.SEGNO * M.VALORE), 0) FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 1) AS NUMERIC(18,2)));

ALTER TABLE ARTICO ADD P_SCAR_VAL COMPUTED BY (CAST((
  SELECT COALESCE(SUM(M.SEGNO * M.VALORE), 0) FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 0) AS NUMERIC(18,2)));

ALTER TABLE ARTICO ADD GIAC COMPUTED BY (CAST(COALESCE(GIAC_INI, 0) + (
  SELECT COALESCE(SUM(IIF(M.CARICO = 1, 1, -1) * M.SEGNO * M.QTA), 0) FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD) AS NUMERIC(18,2)));

ALTER TABLE ARTICO ADD ULT_PRE_AC COMPUTED BY (CAST(COALESCE((
  SELECT FIRST 1 ROUND(COALESCE(M.PRE, 0), 3) FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 1 AND M.QTA > 0
   ORDER BY M.DATA DESC NULLS LAST, M.RIGA_ID DESC), ULT_PRE_AC_INI) AS NUMERIC(18,3)));

ALTER TABLE ARTICO ADD ULT_DAT_AC COMPUTED BY (COALESCE((
  SELECT FIRST 1 M.DATA FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 1 AND M.QTA > 0
   ORDER BY M.DATA DESC NULLS LAST, M.RIGA_ID DESC), ULT_DAT_AC_INI));

ALTER TABLE ARTICO ADD QTA_ULT_AC COMPUTED BY (CAST(COALESCE((
  SELECT FIRST 1 M.QTA FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 1 AND M.QTA > 0
   ORDER BY M.DATA DESC NULLS LAST, M.RIGA_ID DESC), QTA_ULT_AC_INI) AS NUMERIC(18,2)));

ALTER TABLE ARTICO ADD ULDATAVEND COMPUTED BY (COALESCE((
  SELECT MAX(M.DATA) FROM MAGAZZINO_RIGHE M
   WHERE M.ART_COD = ARTICO.ART_COD AND M.CARICO = 0 AND M.SEGNO = 1 AND M.QTA > 0), ULDATAVEND_INI));

-- The figures keep the places they always had among the columns.
ALTER TABLE ARTICO ALTER COLUMN ULDATAVEND POSITION 3;

ALTER TABLE ARTICO ALTER COLUMN GIAC POSITION 12;

ALTER TABLE ARTICO ALTER COLUMN P_CAR_QTA POSITION 14;

ALTER TABLE ARTICO ALTER COLUMN P_SCAR_QTA POSITION 15;

ALTER TABLE ARTICO ALTER COLUMN P_CAR_VAL POSITION 16;

ALTER TABLE ARTICO ALTER COLUMN P_SCAR_VAL POSITION 17;

ALTER TABLE ARTICO ALTER COLUMN ULT_PRE_AC POSITION 18;

ALTER TABLE ARTICO ALTER COLUMN ULT_DAT_AC POSITION 19;

ALTER TABLE ARTICO ALTER COLUMN QTA_ULT_AC POSITION 21;

-- ---------------------------------------------------------------------
-- Rules kept by the database
-- ---------------------------------------------------------------------

SET TERM ^ ;

-- Register rows get their ID from the sequence when the program leaves it
-- empty.
CREATE TRIGGER ANAGRAFICA_ID FOR ANAGRAFICA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = NEXT VALUE FOR GEN_ANAGRAFICA_ID;
END^

-- Party accounts. Creates or renames the sottoconto of a customer or
-- supplier code. The account takes the group and type of its conto (the
-- first five characters of the code + .000000), which the register has
-- checked before the party was stored. Without that conto the account
-- takes group C (customer) or F (supplier) and the type of the mastro.
-- Codes that are not a full sottoconto are left alone.
CREATE PROCEDURE PCONTI_CONTO_PARTE (
  CODICE VARCHAR(12),
  RAGIONE VARCHAR(50),
  RUOLO CHAR(1))
AS
DECLARE VARIABLE G CHAR(1);
DECLARE VARIABLE T VARCHAR(4);
DECLARE VARIABLE OLD_DESC VARCHAR(45);
DECLARE VARIABLE OLD_G CHAR(1);
DECLARE VARIABLE OLD_T VARCHAR(4);
DECLARE VARIABLE NUOVA_DESC VARCHAR(45);
BEGIN
  IF (CODICE IS NULL OR CHAR_LENGTH(CODICE) <> 12
      OR SUBSTRING(CODICE FROM 4 FOR 2) = '00'
      OR SUBSTRING(CODICE FROM 7 FOR 6) = '000000') THEN
    EXIT;
  G = NULL;
  T = NULL;
  SELECT GRUPPO, TIPO FROM PCONTI
   WHERE CODICE = SUBSTRING(:CODICE FROM 1 FOR 5) || '.000000'
    INTO :G, :T;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    G = RUOLO;
    SELECT TIPO FROM PCONTI
     WHERE CODICE = SUBSTRING(:CODICE FROM 1 FOR 2) || '.00.000000'
      INTO :T;
  END
  NUOVA_DESC = SUBSTRING(RAGIONE FROM 1 FOR 45);
  SELECT "DESC", GRUPPO, TIPO FROM PCONTI WHERE CODICE = :CODICE
    INTO :OLD_DESC, :OLD_G, :OLD_T;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO PCONTI (CODICE, "DESC", GRUPPO, TIPO)
    VALUES (:CODICE, :NUOVA_DESC, :G, :T);
  ELSE IF (OLD_DESC IS DISTINCT FROM NUOVA_DESC OR OLD_G IS DISTINCT FROM G
           OR OLD_T IS DISTINCT FROM T) THEN
    UPDATE PCONTI SET "DESC" = :NUOVA_DESC, GRUPPO = :G, TIPO = :T
     WHERE CODICE = :CODICE;
END^

-- Party accounts. Removes the sottoconto of a code that no party uses any
-- more. An account with journal rows stays, with its last description, so
-- that the journal keeps its account. Only customer and supplier accounts
-- are ever removed here.
CREATE PROCEDURE PCONTI_LIBERA_CONTO (
  CODICE VARCHAR(12))
AS
BEGIN
  IF (CODICE IS NULL OR CODICE = '') THEN
    EXIT;
  IF (EXISTS (SELECT 1 FROM ANAGRAFICA WHERE COD_CLI = :CODICE OR COD_FOR = :CODICE)) THEN
    EXIT;
  IF (EXISTS (SELECT 1 FROM MOVRIG WHERE NUM_CONTO = :CODICE)) THEN
    EXIT;
  DELETE FROM PCONTI
   WHERE CODICE = :CODICE
     AND GRUPPO IN ('C', 'F')
     AND CHAR_LENGTH(CODICE) = 12
     AND SUBSTRING(CODICE FROM 7 FOR 6) <> '000000';
END^

-- Keeps one sottoconto per customer code and per supplier code of the
-- register: a new code creates its account, a changed name renames it, a
-- changed or emptied code releases the old account and creates the new
-- one, a deleted party releases its accounts.
CREATE TRIGGER ANAGRAFICA_PCONTI FOR ANAGRAFICA
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (NOT INSERTING) THEN
  BEGIN
    IF (DELETING OR NEW.COD_CLI IS DISTINCT FROM OLD.COD_CLI) THEN
      EXECUTE PROCEDURE PCONTI_LIBERA_CONTO(OLD.COD_CLI);
    IF (DELETING OR NEW.COD_FOR IS DISTINCT FROM OLD.COD_FOR) THEN
      EXECUTE PROCEDURE PCONTI_LIBERA_CONTO(OLD.COD_FOR);
  END
  IF (NOT DELETING) THEN
  BEGIN
    IF (INSERTING OR NEW.COD_CLI IS DISTINCT FROM OLD.COD_CLI
        OR NEW.RAGIONE IS DISTINCT FROM OLD.RAGIONE) THEN
      EXECUTE PROCEDURE PCONTI_CONTO_PARTE(NEW.COD_CLI, NEW.RAGIONE, 'C');
    IF (INSERTING OR NEW.COD_FOR IS DISTINCT FROM OLD.COD_FOR
        OR NEW.RAGIONE IS DISTINCT FROM OLD.RAGIONE) THEN
      EXECUTE PROCEDURE PCONTI_CONTO_PARTE(NEW.COD_FOR, NEW.RAGIONE, 'F');
  END
END^

-- Rebuild of the chart: every party code of the register gets its
-- sottoconto with the party's name and the group and type of its conto.
-- Only rows whose values change are written. Accounts of parties no
-- longer in the register are left in place. DARE and AVERE need no
-- rebuild: they are computed from the journal rows whenever read.
CREATE PROCEDURE "RicostruzioneConti"
AS
BEGIN
  MERGE INTO PCONTI P
  USING (
    SELECT S.CODICE,
           CAST(SUBSTRING(S.RAGIONE FROM 1 FOR 45) AS VARCHAR(45)) AS RAGIONE,
           CAST(IIF(C.CODICE IS NULL, S.RUOLO, C.GRUPPO) AS CHAR(1)) AS GRUPPO,
           CAST(IIF(C.CODICE IS NULL, M.TIPO, C.TIPO) AS VARCHAR(4)) AS TIPO
      FROM (SELECT U.CODICE, MIN(U.RAGIONE) AS RAGIONE, MIN(U.RUOLO) AS RUOLO
              FROM (SELECT A.COD_CLI AS CODICE, A.RAGIONE, 'C' AS RUOLO FROM ANAGRAFICA A
                     WHERE A.COD_CLI IS NOT NULL
                    UNION ALL
                    SELECT A.COD_FOR, A.RAGIONE, 'F' FROM ANAGRAFICA A
                     WHERE A.COD_FOR IS NOT NULL) U
             WHERE CHAR_LENGTH(U.CODICE) = 12
               AND SUBSTRING(U.CODICE FROM 4 FOR 2) <> '00'
               AND SUBSTRING(U.CODICE FROM 7 FOR 6) <> '000000'
             GROUP BY U.CODICE) S
      LEFT JOIN PCONTI C ON C.CODICE = SUBSTRING(S.CODICE FROM 1 FOR 5) || '.000000'
      LEFT JOIN PCONTI M ON M.CODICE = SUBSTRING(S.CODICE FROM 1 FOR 2) || '.00.000000'
  ) X
  ON P.CODICE = X.CODICE
  WHEN MATCHED AND (P."DESC" IS DISTINCT FROM X.RAGIONE
                    OR P.GRUPPO IS DISTINCT FROM X.GRUPPO
                    OR P.TIPO IS DISTINCT FROM X.TIPO) THEN
    UPDATE SET "DESC" = X.RAGIONE, GRUPPO = X.GRUPPO, TIPO = X.TIPO
  WHEN NOT MATCHED THEN
    INSERT (CODICE, "DESC", GRUPPO, TIPO)
    VALUES (X.CODICE, X.RAGIONE, X.GRUPPO, X.TIPO);

END^

-- Last purchase of an article at one supplier, read again from the
-- goods-received lines of the year. The supplier row of the article is
-- created when missing. Nothing changes when no such line is left.
CREATE PROCEDURE ART_FOR_ULTIMO (
  ART_COD VARCHAR(20),
  COD_FOR VARCHAR(12))
AS
DECLARE VARIABLE D DATE;
DECLARE VARIABLE P NUMERIC(18,4);
DECLARE VARIABLE Q NUMERIC(18,2);
DECLARE VARIABLE TROVATO SMALLINT;
BEGIN
  IF (ART_COD IS NULL OR ART_COD = '*' OR COD_FOR IS NULL OR COD_FOR = '') THEN
    EXIT;
  IF (NOT EXISTS (SELECT 1 FROM ARTICO WHERE ART_COD = :ART_COD)) THEN
    EXIT;
  TROVATO = 0;
  FOR SELECT FIRST 1 G.DATA, R.PRE, R.QTA
        FROM TABRIG R
        JOIN TABGEN G ON G.ID = R.TGEN_ID
       WHERE R.ART_COD = :ART_COD
         AND G.GENERE = 'C'
         AND G.CODICE = :COD_FOR
         AND R.TRIG_ID IS NULL
         AND R.QTA > 0
       ORDER BY G.DATA DESC NULLS LAST, R.ID DESC
        INTO :D, :P, :Q
  DO
    TROVATO = 1;
  IF (TROVATO = 0) THEN
    EXIT;
  P = ROUND(COALESCE(P, 0), 3);
  IF (EXISTS (SELECT 1 FROM ART_FOR WHERE ART_COD = :ART_COD AND COD_FOR = :COD_FOR)) THEN
    UPDATE ART_FOR
       SET DATA_ACQ = :D, PRE_ACQ = :P, QTA_ACQ = :Q
     WHERE ART_COD = :ART_COD AND COD_FOR = :COD_FOR
       AND (DATA_ACQ IS DISTINCT FROM :D
            OR PRE_ACQ IS DISTINCT FROM :P
            OR QTA_ACQ IS DISTINCT FROM :Q);
  ELSE
    INSERT INTO ART_FOR (ART_COD, COD_FOR, DATA_ACQ, QTA_ACQ, PRE_ACQ)
    VALUES (:ART_COD, :COD_FOR, :D, :Q, :P);
END^

-- The last purchase of an article at a supplier follows the
-- goods-received lines written (a change of article, head or quantity).
CREATE TRIGGER TABRIG_ART_FOR FOR TABRIG
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE G CHAR(1);
DECLARE VARIABLE C VARCHAR(12);
BEGIN
  IF (UPDATING) THEN
  BEGIN
    IF (NEW.ART_COD IS NOT DISTINCT FROM OLD.ART_COD
        AND NEW.TGEN_ID IS NOT DISTINCT FROM OLD.TGEN_ID
        AND NEW.QTA IS NOT DISTINCT FROM OLD.QTA
        AND NEW.PRE IS NOT DISTINCT FROM OLD.PRE
        AND NEW.TRIG_ID IS NOT DISTINCT FROM OLD.TRIG_ID) THEN
      EXIT;
  END
  IF (NOT INSERTING) THEN
  BEGIN
    G = NULL;
    SELECT GENERE, CODICE FROM TABGEN WHERE ID = OLD.TGEN_ID INTO :G, :C;
    IF (G = 'C') THEN
      EXECUTE PROCEDURE ART_FOR_ULTIMO(OLD.ART_COD, :C);
  END
  IF (NOT DELETING) THEN
  BEGIN
    G = NULL;
    SELECT GENERE, CODICE FROM TABGEN WHERE ID = NEW.TGEN_ID INTO :G, :C;
    IF (G = 'C') THEN
      EXECUTE PROCEDURE ART_FOR_ULTIMO(NEW.ART_COD, :C);
  END
END^

-- A deleted line takes its sub-lines with it, so that no orphan sub-line
-- is later copied or counted.
CREATE TRIGGER TABRIG_SOTTORIGHE FOR TABRIG
ACTIVE AFTER DELETE POSITION 1
AS
BEGIN
  DELETE FROM TABRIG WHERE TRIG_ID = OLD.ID;
END^

-- A deleted head takes its lines with it. They are deleted here, while the
-- head can still be read, so that the line trigger can read the supplier
-- of a goods-received line. Transport and quote rows go through the
-- cascading keys.
CREATE TRIGGER TABGEN_CANCELLA_RIGHE FOR TABGEN
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  DELETE FROM TABRIG WHERE TGEN_ID = OLD.ID;
END^

-- A goods-received head whose genre, date or supplier changes reads the
-- last purchase of its articles at the suppliers concerned again.
CREATE TRIGGER TABGEN_ART_FOR FOR TABGEN
ACTIVE AFTER UPDATE POSITION 0
AS
DECLARE VARIABLE A VARCHAR(20);
BEGIN
  IF ((OLD.GENERE = 'C' OR NEW.GENERE = 'C')
      AND (NEW.GENERE IS DISTINCT FROM OLD.GENERE OR NEW.DATA IS DISTINCT FROM OLD.DATA
           OR NEW.CODICE IS DISTINCT FROM OLD.CODICE)) THEN
  BEGIN
    FOR SELECT DISTINCT ART_COD FROM TABRIG
         WHERE TGEN_ID = NEW.ID AND ART_COD IS NOT NULL AND ART_COD <> '*'
          INTO :A
    DO
    BEGIN
      IF (OLD.GENERE = 'C') THEN
        EXECUTE PROCEDURE ART_FOR_ULTIMO(:A, OLD.CODICE);
      IF (NEW.GENERE = 'C') THEN
        EXECUTE PROCEDURE ART_FOR_ULTIMO(:A, NEW.CODICE);
    END
  END
END^

SET TERM ; ^

-- ---------------------------------------------------------------------
-- Index statistics
-- ---------------------------------------------------------------------

-- When the statistics of the indexes were last computed: the schema
-- version then, the rows written so far (G_RIGHE_SCRITTE) and the rows the
-- tables held. The program computes them again at open when the version
-- changed or many rows were written since.
CREATE TABLE STATISTICHE_INDICI (
  ID SMALLINT DEFAULT 1 NOT NULL,
  VERSIONE VARCHAR(10),
  SCRITTE BIGINT,
  RIGHE BIGINT,
  CALCOLATE TIMESTAMP,
  CONSTRAINT PK_STATISTICHE_INDICI PRIMARY KEY (ID),
  CONSTRAINT CK_STATISTICHE_INDICI CHECK (ID = 1)
);
-- Rows inserted into the tables that grow with the year. A sequence is
-- outside every transaction: no workstation ever waits on it.
CREATE SEQUENCE G_RIGHE_SCRITTE;
SET TERM ^ ;
CREATE TRIGGER STATISTICHE_MOVGEN FOR MOVGEN AFTER INSERT AS
DECLARE N BIGINT; BEGIN N = GEN_ID(G_RIGHE_SCRITTE, 1); END^
CREATE TRIGGER STATISTICHE_MOVRIG FOR MOVRIG AFTER INSERT AS
DECLARE N BIGINT; BEGIN N = GEN_ID(G_RIGHE_SCRITTE, 1); END^
CREATE TRIGGER STATISTICHE_TABGEN FOR TABGEN AFTER INSERT AS
DECLARE N BIGINT; BEGIN N = GEN_ID(G_RIGHE_SCRITTE, 1); END^
CREATE TRIGGER STATISTICHE_TABRIG FOR TABRIG AFTER INSERT AS
DECLARE N BIGINT; BEGIN N = GEN_ID(G_RIGHE_SCRITTE, 1); END^
CREATE TRIGGER STATISTICHE_ANAGRAFICA FOR ANAGRAFICA AFTER INSERT AS
DECLARE N BIGINT; BEGIN N = GEN_ID(G_RIGHE_SCRITTE, 1); END^
CREATE TRIGGER STATISTICHE_ARTICO FOR ARTICO AFTER INSERT AS
DECLARE N BIGINT; BEGIN N = GEN_ID(G_RIGHE_SCRITTE, 1); END^
SET TERM ; ^

-- ---------------------------------------------------------------------
-- Rows present from the start
-- ---------------------------------------------------------------------

-- The single row of the journal progressives.
INSERT INTO SYSCON (ID, N_REGIST, LAST_DATA, LAST_NUM, LAST_PAGE, PR_DARE, PR_AVERE, PART_DATA)
VALUES (1, 0, NULL, 0, 0, 0, 0, NULL);

-- The free-text article used by descriptive document lines. The article
-- count of the program subtracts this row.
INSERT INTO ARTICO (ART_COD, PRE1, PRE2, PRE3, PRE4, SCORT_MIN, PROVV)
VALUES ('*', 0, 0, 0, 0, 0, 0);

-- Schema version of the year database, written last: a database whose
-- creation was cut short has none, and the version check treats it as
-- unusable.
INSERT INTO DUMMY (VERSION) VALUES ('1.26');
