-- Company database, schema version 1.13.
-- Holds what spans the years of one company: the key generator, agents,
-- document types, product sectors, stamp duty brackets, print templates,
-- accounting causali, VAT codes, pro-rata percentages, VAT settlements,
-- payment terms, the receivables and payables schedules and the bank
-- accounts.

-- Schema version read by the version check when the database is opened.
CREATE TABLE DUMMY (
  VERSION VARCHAR(10) NOT NULL,
  CONSTRAINT PK_DUMMY PRIMARY KEY (VERSION)
);

-- Key generator: each column holds the last id handed out for its table.
-- Ids of the year tables come from here, so they are unique across all
-- years of the company. The table has exactly one row, the one with ID 1.
CREATE TABLE KEYGEN (
  ID SMALLINT DEFAULT 1 NOT NULL,
  TABGEN INTEGER DEFAULT 0 NOT NULL,
  TABRIG INTEGER DEFAULT 0 NOT NULL,
  ATTSCADE INTEGER DEFAULT 0 NOT NULL,
  MOVGEN INTEGER DEFAULT 0 NOT NULL,
  MOVRIG INTEGER DEFAULT 0 NOT NULL,
  PASSCADE INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_KEYGEN PRIMARY KEY (ID),
  CONSTRAINT CHK_KEYGEN_ID CHECK (ID = 1)
);

INSERT INTO KEYGEN (ID, TABGEN, TABRIG, ATTSCADE, MOVGEN, MOVRIG, PASSCADE)
  VALUES (1, 0, 0, 0, 0, 0, 0);

-- Sales agents, offered in the customer register and printed on documents.
CREATE TABLE AGENTI (
  CODICE VARCHAR(2) NOT NULL,
  NOMINATIVO VARCHAR(30),
  VIA VARCHAR(30),
  CAP VARCHAR(5),
  CITTA VARCHAR(30),
  PROVINCIA VARCHAR(2),
  P_IVA VARCHAR(16),
  C_FISC VARCHAR(16),
  TELEFONO VARCHAR(15),
  TELEFAX VARCHAR(15),
  ZONA VARCHAR(2),
  PROVV NUMERIC(5,2),
  OBIETTIVO NUMERIC(18,2),
  FATTURATO NUMERIC(18,2),
  CONSTRAINT PK_AGENTI PRIMARY KEY (CODICE)
);

-- Document types within each genre: printed title, numerator, printed
-- number format, counterpart list, whether documents may be deleted and the
-- reference line written before copied lines.
CREATE TABLE TIPIDOC (
  GENERE CHAR(1) NOT NULL,
  TIPO VARCHAR(2) NOT NULL,
  DESC_IT VARCHAR(30) NOT NULL,
  DESC_TE VARCHAR(30),
  DOC_DESC_IT VARCHAR(50),
  DOC_DESC_TE VARCHAR(50),
  NUMERATORE VARCHAR(10),
  LISTA CHAR(1),
  CANCELLA SMALLINT DEFAULT 0,
  FORMATO VARCHAR(10),
  RIF_R_INI SMALLINT,
  RIF_R_TRA SMALLINT,
  RIFERIMENTO VARCHAR(50),
  CONSTRAINT PK_TIPIDOC PRIMARY KEY (GENERE, TIPO)
);

-- Product sectors with the revenue account used when invoices are
-- registered. DESC is a reserved word and must be written "DESC".
CREATE TABLE SETTORI (
  CODICE SMALLINT NOT NULL,
  "DESC" VARCHAR(20),
  CONT_PAR VARCHAR(12),
  PROVV NUMERIC(5,2),
  REP SMALLINT,
  CONSTRAINT PK_SETTORI PRIMARY KEY (CODICE)
);

-- Stamp duty brackets, tried in code order.
CREATE TABLE TABBOL (
  CODICE VARCHAR(3) NOT NULL,
  DESCRIZION VARCHAR(20),
  IMPORTO NUMERIC(18,2),
  COSTO NUMERIC(18,2),
  CONSTRAINT PK_TABBOL PRIMARY KEY (CODICE)
);

-- Print templates of the sales documents. NOME_FILEPDF holds the template
-- file name followed by PDF, so it is three characters longer than
-- NOME_FILE.
CREATE TABLE MODELLI (
  GENERE CHAR(1) NOT NULL,
  NOME VARCHAR(10) NOT NULL,
  DESCRIZIONE VARCHAR(50) NOT NULL,
  NUM_RIGHE SMALLINT,
  NOME_FILE VARCHAR(20),
  NOME_FILEPDF VARCHAR(23),
  PREDEFINITO SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT PK_MODELLI PRIMARY KEY (NOME)
);

-- The default template of a genre is looked up by genre.
CREATE INDEX IDX_MODELLI_GENERE ON MODELLI (GENERE, PREDEFINITO);

-- Accounting causali: kind of entry, VAT register, proposed accounts, the
-- causale of the reverse-charge companion and the special handling.
CREATE TABLE CAUSALI (
  CODICE VARCHAR(2) NOT NULL,
  "DESC" VARCHAR(30),
  TIPO SMALLINT,
  REG CHAR(1),
  C_DARE VARCHAR(12),
  C_AVERE VARCHAR(12),
  NEXTCAU VARCHAR(2),
  EXTRA SMALLINT DEFAULT 0,
  CONSTRAINT PK_CAUSALI PRIMARY KEY (CODICE)
);

-- Causali are picked by type for bulk deletion and for the yearly list.
CREATE INDEX IDX_CAUSALI_TIPO ON CAUSALI (TIPO);

-- VAT codes: rate and non-deductible share in whole percent, kind of VAT,
-- class in the customer and supplier list, reverse-charge flag and pro-rata
-- class.
CREATE TABLE TABIVA (
  COD_IVA VARCHAR(3) NOT NULL,
  "DESC" VARCHAR(20),
  ALIQUOTA SMALLINT,
  INDETRAIB SMALLINT,
  TIPO SMALLINT,
  SOSPESO CHAR(1),
  TIPO_CLI_FOR SMALLINT,
  REV_CHARGE SMALLINT DEFAULT 0,
  PRO_RATA CHAR(1),
  CONSTRAINT PK_TABIVA PRIMARY KEY (COD_IVA)
);

-- Provisional and final pro-rata percentage of each year.
CREATE TABLE PRORATA (
  ANNO INTEGER NOT NULL,
  PERC_PROV SMALLINT,
  PERC_DEF SMALLINT,
  CONSTRAINT PK_PRORATA PRIMARY KEY (ANNO)
);

-- Periodic VAT settlements printed in final form, one row per period.
CREATE TABLE LIQUIVA (
  DATA1 DATE NOT NULL,
  DATA2 DATE NOT NULL,
  CREDITO NUMERIC(18,2),
  DEBITO NUMERIC(18,2),
  RIPORTO NUMERIC(18,2),
  VERSATO NUMERIC(18,2),
  INTERESSI NUMERIC(18,2),
  RIPORTO_PREC NUMERIC(18,2),
  ACCONTO NUMERIC(18,2),
  INDETRAIB NUMERIC(18,2),
  PRO_RATA SMALLINT,
  CONSTRAINT PK_LIQUIVA PRIMARY KEY (DATA1, DATA2)
);

-- The last settlement is read first.
CREATE DESCENDING INDEX IDX_LIQUIVA_DATA1_DESC ON LIQUIVA (DATA1);

-- Payment terms: number of instalments, days to each due date, end of month
-- flag, kind of bill, collection expenses, stamp duty flag and cash
-- discount percentage.
CREATE TABLE PAGAM (
  COD_PAG SMALLINT NOT NULL,
  DESC_PAG VARCHAR(35),
  NUM_RATE SMALLINT DEFAULT 1,
  SCAD_FM CHAR(1) DEFAULT 'N',
  SCAD1 SMALLINT DEFAULT 0,
  SCAD2 SMALLINT DEFAULT 0,
  SCAD3 SMALLINT DEFAULT 0,
  SCAD4 SMALLINT DEFAULT 0,
  SCAD5 SMALLINT DEFAULT 0,
  SCAD6 SMALLINT DEFAULT 0,
  TIPO_EFF SMALLINT DEFAULT 0,
  SPESE NUMERIC(18,4) DEFAULT 0,
  BOLLI CHAR(1) DEFAULT 'N',
  SC_INC NUMERIC(5,2) DEFAULT 0,
  CONSTRAINT PK_PAGAM PRIMARY KEY (COD_PAG)
);

-- Receivables schedule: one row per instalment a customer owes. FATTURA_ID
-- and CONTAB_ID point to sales documents and journal entries of the year
-- databases, so they carry no foreign key. NUM_FATT holds the document
-- number as printed, or the number of the journal entry's document.
CREATE TABLE ATTSCADE (
  ID INTEGER NOT NULL,
  FATTURA_ID INTEGER,
  CONTAB_ID INTEGER,
  CODICE VARCHAR(12),
  NUM_FATT VARCHAR(20),
  DATA_FATT DATE,
  IMP_FATT NUMERIC(18,2),
  STATUS SMALLINT DEFAULT 1,
  RATA SMALLINT DEFAULT 1,
  RATE SMALLINT DEFAULT 1,
  DATA_SCAD DATE,
  IMP_SCAD NUMERIC(18,2),
  TIPO_EFF SMALLINT DEFAULT 0,
  DATA_EMISS DATE,
  STATO_EFF SMALLINT DEFAULT 0,
  ACCONTI NUMERIC(18,2) DEFAULT 0,
  DATA_PAG DATE,
  ACCONTI_CONT NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_ATTSCADE PRIMARY KEY (ID)
);

-- Instalments of one invoice and of one journal entry.
CREATE INDEX IDX_ATTSCADE_FATTURA_ID ON ATTSCADE (FATTURA_ID);
CREATE INDEX IDX_ATTSCADE_CONTAB_ID ON ATTSCADE (CONTAB_ID);
-- Open instalments of one customer, and the customer's instalments counted
-- when its code changes.
CREATE INDEX IDX_ATTSCADE_CODICE ON ATTSCADE (CODICE, STATUS);
-- Schedule lists by state and due date, and the order of every list.
CREATE INDEX IDX_ATTSCADE_STATUS ON ATTSCADE (STATUS, DATA_SCAD);
CREATE INDEX IDX_ATTSCADE_DATA_SCAD ON ATTSCADE (DATA_SCAD, DATA_FATT);
-- Bills to issue and to post.
CREATE INDEX IDX_ATTSCADE_STATO_EFF ON ATTSCADE (STATO_EFF, TIPO_EFF);

-- Payables schedule: one row per instalment the company owes a supplier.
-- CONTAB_ID points to a journal entry of a year database.
CREATE TABLE PASSCADE (
  ID INTEGER NOT NULL,
  CONTAB_ID INTEGER,
  CODICE VARCHAR(12),
  NUM_FATT VARCHAR(10),
  DATA_FATT DATE,
  IMP_FATT NUMERIC(18,2),
  DATA_SCAD DATE,
  IMP_SCAD NUMERIC(18,2),
  DATA_EMISS DATE,
  DATA_PAG DATE,
  RATA SMALLINT DEFAULT 1,
  RATE SMALLINT DEFAULT 1,
  STATUS SMALLINT DEFAULT 1,
  TIPO_EFF SMALLINT DEFAULT 0,
  ACCONTI NUMERIC(18,2) DEFAULT 0,
  ACCONTI_CONT NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_PASSCADE PRIMARY KEY (ID)
);

-- Instalments of one journal entry.
CREATE INDEX IDX_PASSCADE_CONTAB_ID ON PASSCADE (CONTAB_ID);
-- Open instalments of one supplier, and the supplier's instalments counted
-- when its code changes.
CREATE INDEX IDX_PASSCADE_CODICE ON PASSCADE (CODICE, STATUS);
-- Schedule lists by state and due date, and the order of every list.
CREATE INDEX IDX_PASSCADE_STATUS ON PASSCADE (STATUS, DATA_SCAD);
CREATE INDEX IDX_PASSCADE_DATA_SCAD ON PASSCADE (DATA_SCAD, DATA_FATT);

-- The company's own bank accounts and what each is used for: printed on
-- invoices, receiving the bank receipts, printed on payment requests.
CREATE TABLE BANCHE (
  CODICE SMALLINT NOT NULL,
  NOME VARCHAR(40),
  NAZIONE VARCHAR(2) DEFAULT 'IT',
  CIN_EU VARCHAR(2),
  CIN VARCHAR(1),
  ABI VARCHAR(5),
  CAB VARCHAR(5),
  CONTO VARCHAR(12),
  FATTURA SMALLINT DEFAULT 0,
  RIBA SMALLINT DEFAULT 0,
  RICVERS SMALLINT DEFAULT 0,
  CONSTRAINT PK_BANCHE PRIMARY KEY (CODICE)
);

-- The templates a new company starts with: the basic invoice template that
-- ships in the installation's Modelli folder.
INSERT INTO MODELLI (GENERE, NOME, DESCRIZIONE, NUM_RIGHE, NOME_FILE, NOME_FILEPDF, PREDEFINITO)
  VALUES ('F', 'FATTURA', 'Fattura (modello di base)', 20, 'Fattura', 'FatturaPDF', 1);

-- Schema version, written last: a database whose creation was cut short
-- has none, and the version check treats it as unusable.
INSERT INTO DUMMY (VERSION) VALUES ('1.13');
