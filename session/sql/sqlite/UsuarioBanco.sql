select talus_user() as "USER"
