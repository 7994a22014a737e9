-- The role in force on the connection (after the role was enabled).
select current_user as "PAPEL"
