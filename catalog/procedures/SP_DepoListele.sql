-- name: Nvs_[[KxmTBL-Eki]]SP_DepoListele
-- scope: company
-- The live warehouses; callers take the first row as the default one.
CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_DepoListele
AS
BEGIN
    SET NOCOUNT ON;
    SELECT * FROM [[KxmTBL-Eki]]DepoTanim
    WHERE ISNULL(Silindi, 0) = 0
    ORDER BY DepoID;
END
