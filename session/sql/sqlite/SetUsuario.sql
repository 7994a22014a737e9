-- The database user a second connection reads as: its permitted companies follow.
select talus_set_user(:usuario)
