-- Year database 1.23 -> 1.24: no two entries of one VAT register share a
-- protocol. A new entry shows the register's next protocol before Save
-- draws it (PROT_PROVVISORIO = 1): such a preview, and entries without a
-- protocol (none, or 0), stay outside the index.
-- only if missing column MOVGEN.PROT_PROVVISORIO
ALTER TABLE MOVGEN ADD PROT_PROVVISORIO SMALLINT DEFAULT 0 NOT NULL;
-- only if missing index IDX_MOVGEN_PROTOCOLLO
CREATE UNIQUE INDEX IDX_MOVGEN_PROTOCOLLO ON MOVGEN
  COMPUTED BY (IIF(NUM_PROT > 0 AND PROT_PROVVISORIO = 0, REG_IVA || '/' || NUM_PROT, NULL));
UPDATE DUMMY SET VERSION = '1.24';
