-- Key H: the barn's interior. The hall reads its own files when its layer
-- is made and draws them in depth order.
LoadResource("HallResources.xml")
