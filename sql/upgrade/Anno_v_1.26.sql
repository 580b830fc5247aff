-- Year database 1.25 -> 1.26: the file keeps the year it holds, so that a
-- copy of another year (a new year cut before it was emptied) is refused
-- at open. A file upgraded here gets its year at its first open.
-- only if missing column DUMMY.ANNO
ALTER TABLE DUMMY ADD ANNO VARCHAR(4);
UPDATE DUMMY SET VERSION = '1.26';
